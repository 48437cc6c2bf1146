#include "battle/HudComponents.h"

#include "battle/Hub.h"
#include "battle/InGameGUI.h"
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
  registry.Register<InGameGUI>("InGameGUI", [](InGameGUI& c, engine::FieldReader& f) {
    f.ReadRef("p1Hub", c.p1Hub);
    f.ReadRef("p2Hub", c.p2Hub);
    f.ReadRef("readyImg", c.readyImg);
    f.ReadRef("fightImg", c.fightImg);
    f.ReadRef("winImg", c.winImg);
    f.ReadRef("loseImg", c.loseImg);
    f.ReadRef("pauseBtn", c.pauseBtn);
  });
}
