#pragma once
// One registration per family of skill objects (each beside its classes).

// KiBlast, KiBlastSpecial, KiBlastVorlax, BigKiblast.
void RegisterBlastComponents();
// BigBang, EnergyBall, DragonPunch, KengZang, KiGhostSpecial.
void RegisterTechniqueComponents();
// EnergyBeam, QelvarGun.
void RegisterBeamComponents();
