/*
 * Tells the component registry how to fill the fighter's components from prefab data. Each
 * Register call ties a type name to a reader, and the reader copies named fields into the new
 * component's members. ReadRef fills the Ref handles, and Read fills plain values such as strings
 * and numbers. The quoted names are the keys looked up in prefab data, so renaming one here needs
 * the same change there.
 */
#include "battle/FighterKitComponents.h"

#include "battle/AudioHandle.h"
#include "battle/CharacterOutline.h"
#include "battle/FighterEffectSpam.h"
#include "battle/GhostEffect.h"
#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterFighterKitComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<Hub>("Hub", [](Hub& c, engine::FieldReader& f) {
    f.ReadRef("IMG_AVATAR", c.IMG_AVATAR);
    f.Read("avatarPack", c.avatarPack);
    f.ReadRef("IMG_HP", c.IMG_HP);
    f.ReadRef("TXT_HP", c.TXT_HP);
    f.ReadRef("TXT_KI", c.TXT_KI);
  });
  registry.Register<InGameGUI>("InGameGUI", [](InGameGUI& c, engine::FieldReader& f) {
    f.ReadRef("p1Hub", c.p1Hub);
    f.ReadRef("p2Hub", c.p2Hub);
    f.ReadRef("readyImg", c.readyImg);
    f.ReadRef("fightImg", c.fightImg);
    f.ReadRef("winImg", c.winImg);
    f.ReadRef("loseImg", c.loseImg);
    f.ReadRef("pauseBtn", c.pauseBtn);
  });
  registry.Register<FighterEffectSpam>("FighterEffectSpam", [](FighterEffectSpam& c, engine::FieldReader& f) {
    f.Read("ghostPrefab", c.ghostPrefab);
  });
  // The colour, alpha and on/off flag are not read: RunGhostFx sets them.
  registry.Register<GhostEffect>("GhostEffect", [](GhostEffect& c, engine::FieldReader& f) {
    f.Read("ghostPrefabs", c.ghostPrefabs);
    f.ReadRef("spriteRenderer", c.spriteRenderer);
    f.Read("destroyFrame", c.destroyFrame);
  });
  registry.Register<CharacterOutline>("CharacterOutline", [](CharacterOutline& c, engine::FieldReader& f) {
    f.ReadRef("spriteRenderer", c.spriteRenderer);
  });
  registry.Register<AudioHandle>("AudioHandle");
}
