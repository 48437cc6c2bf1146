/*
 * Tells the component registry how to fill each set-up component from prefab fields. Every
 * registration pairs a type name with a reader that copies named fields into the component's
 * members. The three pick screens go through ReadChooseFields for their common part and then add
 * their own labels. RegisterSetupComponents has to run before prefabs naming these types are
 * loaded.
 */
#include "flow/setup/SetupComponents.h"

#include "engine/resources/ComponentRegistry.h"
#include "flow/setup/ArcadeView.h"
#include "flow/setup/BossView.h"
#include "flow/setup/CharacterItem.h"
#include "flow/setup/PrepareFightView.h"
#include "flow/setup/StageItem.h"
#include "flow/setup/VersusView.h"
#include "ui/UiComponents.h"

namespace {

// Takes the base class by reference, so one reader serves ArcadeView, VersusView and BossView. A
// field added here is read for all three.
void ReadChooseFields(ChooseView& v, engine::FieldReader& f) {
  ReadViewFields(v, f);
  f.ReadRef("warriorListRoot", v.warriorListRoot);
  f.ReadRef("mapListRoot", v.mapListRoot);
  f.ReadRef("warriorListContent", v.warriorListContent);
  f.ReadRef("mapListContent", v.mapListContent);
  // The templates have no default in ChooseView, hence Require. The two pack names below start as
  // "Avatars" there and use plain Read.
  f.Require("characterItem", v.characterItem);
  f.Require("mapItem", v.mapItem);
  f.Read("warriorAvatarPack", v.warriorAvatarPack);
  f.Read("mapImagePack", v.mapImagePack);
  f.ReadRef("BTN_DONE", v.BTN_DONE);
  f.ReadRef("LBL_DONE", v.LBL_DONE);
  f.ReadRef("BTN_BACK", v.BTN_BACK);
}

}  // namespace

void RegisterSetupComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<CharacterItem>("CharacterItem", [](CharacterItem& c, engine::FieldReader& f) {
    f.ReadRef("BTN_CHOOSE", c.BTN_CHOOSE);
    f.ReadRef("IMG_AVATAR", c.IMG_AVATAR);
    f.ReadRef("OBJ_LOCK", c.OBJ_LOCK);
    // The keys are matched as text against the prefab, so the spelling with three O's has to stay
    // the same on both sides.
    f.ReadRef("P1_CHOOOSED", c.P1_CHOOOSED);
    f.ReadRef("P2_CHOOOSED", c.P2_CHOOOSED);
  });
  r.Register<StageItem>("StageItem", [](StageItem& c, engine::FieldReader& f) {
    f.ReadRef("BTN_CHOOSE", c.BTN_CHOOSE);
    f.ReadRef("IMG_AVATAR", c.IMG_AVATAR);
    f.ReadRef("CHOOOSED", c.CHOOOSED);
  });
  r.Register<ArcadeView>("ArcadeView", [](ArcadeView& v, engine::FieldReader& f) {
    ReadChooseFields(v, f);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.ReadRef("LBL_STEP", v.LBL_STEP);
  });
  r.Register<VersusView>("VersusView", [](VersusView& v, engine::FieldReader& f) {
    ReadChooseFields(v, f);
    f.ReadRef("LBL_POWER", v.LBL_POWER);
    f.ReadRef("LBL_STEP", v.LBL_STEP);
  });
  r.Register<BossView>("BossView", [](BossView& v, engine::FieldReader& f) {
    ReadChooseFields(v, f);
    f.ReadRef("LBL_DESCRIPTION", v.LBL_DESCRIPTION);
    f.ReadRef("LBL_REWARD", v.LBL_REWARD);
    f.ReadRef("LBL_BOSS_HP", v.LBL_BOSS_HP);
    f.ReadRef("BOSS_HP", v.BOSS_HP);
    f.ReadRef("BOSS_AVATAR", v.BOSS_AVATAR);
  });
  // Derives from View directly and has no lists, so it reads the plain view fields instead of
  // ReadChooseFields.
  r.Register<PrepareFightView>("PrepareFightView", [](PrepareFightView& v, engine::FieldReader& f) {
    ReadViewFields(v, f);
    f.ReadRef("BOOST_BTN", v.BOOST_BTN);
    f.ReadRef("BOOST_LBL", v.BOOST_LBL);
    f.ReadRef("BTN_FIGHT", v.BTN_FIGHT);
    f.ReadRef("BTN_BACK", v.BTN_BACK);
  });
}
