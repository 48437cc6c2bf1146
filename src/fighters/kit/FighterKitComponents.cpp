/*
 * Ties the component names used in prefabs to their classes and to the fields a prefab may fill
 * in. A field that is not read here keeps the default from its class, such as the outline's
 * thickness of 2.5.
 */
#include "fighters/kit/FighterKitComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "fighters/kit/AudioHandle.h"
#include "fighters/kit/CharacterOutline.h"
#include "fighters/kit/FighterEffectSpam.h"
#include "fighters/kit/FighterLook.h"
#include "fighters/kit/GhostEffect.h"
#include "fighters/kit/GuardShield.h"

void RegisterFighterKitComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<FighterEffectSpam>("FighterEffectSpam", [](FighterEffectSpam& c, engine::FieldReader& f) {
    f.Read("ghostPrefab", c.ghostPrefab);
  });
  registry.Register<GhostEffect>("GhostEffect", [](GhostEffect& c, engine::FieldReader& f) {
    f.Read("ghostPrefabs", c.ghostPrefabs);
    f.ReadRef("spriteRenderer", c.spriteRenderer);
    f.Read("destroyFrame", c.destroyFrame);
  });
  registry.Register<CharacterOutline>("CharacterOutline", [](CharacterOutline& c, engine::FieldReader& f) {
    f.ReadRef("spriteRenderer", c.spriteRenderer);
  });
  registry.Register<GuardShield>("GuardShield",
                                 [](GuardShield& c, engine::FieldReader& f) { f.Read("art", c.art); });
  // These two read no fields from the prefab: AudioHandle gets its sounds through InitAudio, and
  // FighterLook its look through Apply.
  registry.Register<AudioHandle>("AudioHandle");
  registry.Register<FighterLook>("FighterLook");
}
