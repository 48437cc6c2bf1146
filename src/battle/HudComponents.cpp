/*
 * Tells the component registry how to fill the battle HUD's components from prefab data. Each
 * reader maps the prefab's field names to members: ReadRef for handles to other objects and
 * components, Read for plain values, ReadColor for colours. A member without a line here keeps the
 * default from its class.
 */
#include "battle/HudComponents.h"

#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "battle/PauseOverlay.h"
#include "battle/PowerBar.h"
#include "battle/ResultView.h"
#include "engine/render/FieldReaders.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterHudComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<Hub>("Hub", [](Hub& c, engine::FieldReader& f) {
    f.ReadRef("IMG_AVATAR", c.IMG_AVATAR);
    f.Read("avatarPack", c.avatarPack);
    f.ReadRef("IMG_HP", c.IMG_HP);
    f.ReadRef("TXT_HP", c.TXT_HP);
    f.ReadRef("TXT_KI", c.TXT_KI);
  });
  // FighterKitComponents.cpp registers this type name too, with a reader that stops at pauseBtn,
  // so a change to the shared fields concerns both places.
  registry.Register<InGameGUI>("InGameGUI", [](InGameGUI& c, engine::FieldReader& f) {
    f.ReadRef("p1Hub", c.p1Hub);
    f.ReadRef("p2Hub", c.p2Hub);
    f.ReadRef("readyImg", c.readyImg);
    f.ReadRef("fightImg", c.fightImg);
    f.ReadRef("winImg", c.winImg);
    f.ReadRef("loseImg", c.loseImg);
    f.ReadRef("pauseBtn", c.pauseBtn);
    f.ReadRef("powerBar", c.powerBar);
    f.ReadRef("battleControls", c.battleControls);
    f.ReadRef("pauseView", c.pauseView);
    f.ReadRef("resultView", c.resultView);
  });
  registry.Register<PowerBar>("PowerBar", [](PowerBar& c, engine::FieldReader& f) {
    f.ReadRef("IMG_BAR", c.IMG_BAR);
    f.ReadRef("LBL_SCORE", c.LBL_SCORE);
    f.ReadRef("LBL_RESULT", c.LBL_RESULT);
    f.ReadRef("marker", c.marker);
    f.ReadRef("LBL_HINT", c.LBL_HINT);
    f.ReadRef("resultPlate", c.resultPlate);
    // The two timing values sit directly on the component in the prefab but are stored in its
    // nested anim member.
    f.Read("sweepTime", c.anim.sweepTime);
    f.Read("turnEase", c.anim.turnEase);
    engine::ReadColor(f, "winColor", c.winColor);
    engine::ReadColor(f, "loseColor", c.loseColor);
  });
  // The reader is empty because this component takes nothing from the prefab.
  registry.Register<PauseOverlay>("PauseOverlay", [](PauseOverlay&, engine::FieldReader&) {});
  registry.Register<ResultView>("ResultView", [](ResultView& c, engine::FieldReader& f) {
    f.ReadRef("LBL_TITLE", c.LBL_TITLE);
    f.ReadRef("BTN_REMATCH", c.BTN_REMATCH);
    f.ReadRef("BTN_QUIT", c.BTN_QUIT);
    engine::ReadColor(f, "winColor", c.winColor);
    engine::ReadColor(f, "loseColor", c.loseColor);
  });
}
