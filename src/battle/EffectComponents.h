#pragma once
// Registers the effect template components for prefabs: AutoDestroyFX, AutoMoveFX, Rotate, HSVFX,
// EffectPulse and AfterImagePart (the after-image part).

void RegisterEffectComponents();
