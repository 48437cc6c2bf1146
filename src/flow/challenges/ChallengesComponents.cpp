/*
 * Registers a reader that fills a ChallengesView from its prefab data. The fields common to views
 * are read first, then this screen's own references and its two pack names. The quoted keys must
 * match those in the prefab.
 */
#include "flow/challenges/ChallengesComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "flow/challenges/ChallengesView.h"
#include "ui/UiComponents.h"

void RegisterChallengesComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<ChallengesView>("ChallengesView", [](ChallengesView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("LBL_STAGE_NUMBER", v.LBL_STAGE_NUMBER);
    f.ReadRef("LBL_STAGE_REWARD", v.LBL_STAGE_REWARD);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.ReadRef("SPR_MAP", v.SPR_MAP);
    // The packs are plain strings, used as the prefix of a sprite name.
    f.Read("mapImagePack", v.mapImagePack);
    f.Read("warriorAvatarPack", v.warriorAvatarPack);
    f.ReadRef("IMG_PLAYER", v.IMG_PLAYER);
    f.ReadRef("OBJ_PLAYER_UNKNOWN", v.OBJ_PLAYER_UNKNOWN);
    f.ReadRef("IMG_ENEMY", v.IMG_ENEMY);
    f.ReadRef("OBJ_ENEMY_UNKNOWN", v.OBJ_ENEMY_UNKNOWN);
    f.ReadRef("BTN_FIGHT", v.BTN_FIGHT);
    f.ReadRef("BTN_BACK", v.BTN_BACK);
  });
}
