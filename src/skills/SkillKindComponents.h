#pragma once
// One registration per family of skill objects (each beside its classes).

// KiBlast, KiBlastSpecial, KiBlastVorlax, BigKiblast.
void RegisterBlastComponents();
// BigBang, EnergyBall, DragonPunch, KengZang, KiGhostSpecial.
void RegisterTechniqueComponents();
// EnergyBeam, QelvarGun.
void RegisterBeamComponents();

namespace engine {
class FieldReader;
}
class BaseSkill;

// The fields every skill template may set: "skillType" ("KI_BLAST", "KI_BEAM", "KI_BALL") and
// "tintParts" (child names that take the owner's ki colour).
void ReadBaseSkillFields(BaseSkill& skill, engine::FieldReader& f);
