/*
 * Ties the type names used in battle content to the code that fills each component's fields.
 * RegisterBattleComponents registers three types itself in the shared registry, then calls the
 * registration functions of the other modules, so one call covers the whole battle. LoadMapInfo is
 * the largest loader and turns text and lists into typed values on the way.
 */
#include "battle/BattleComponents.h"

#include "audio/AudioComponents.h"
#include "audio/AudioEnumNames.h"
#include "battle/CameraShake.h"
#include "battle/EffectComponents.h"
#include "battle/HudComponents.h"
#include "battle/InGameManager.h"
#include "battle/IngameGlobalSetting.h"
#include "battle/MapInfo.h"
#include "battle/stage/StageComponents.h"
#include "bot/BotComponents.h"
#include "data/ContentRead.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/FighterComponents.h"
#include "fighters/kit/FighterKitComponents.h"
#include "skills/SkillComponents.h"

namespace {

// The movement limits go through Require; the camera values go through Read, so a map may omit
// them and keep the defaults.
void LoadMapInfo(MapInfo& m, engine::FieldReader& f) {
  f.ReadRef("p1SpawmPoint", m.p1SpawmPoint);
  f.ReadRef("p2SpawmPoint", m.p2SpawmPoint);
  f.Require("limitMoveleft", m.limitMoveleft);
  f.Require("limitMoveRight", m.limitMoveRight);
  f.Require("limitMoveTop", m.limitMoveTop);
  f.Require("limitMoveBottom", m.limitMoveBottom);
  std::string type;
  // An absent key leaves m.cameraType as it was, while an unknown word throws instead of silently
  // choosing a camera.
  if (f.Read("cameraType", type)) {
    if (type == "ORTHOGRAPHIC") {
      m.cameraType = CAMARE_TYPE::ORTHOGRAPHIC;
    } else if (type == "PERSPECTIVE") {
      m.cameraType = CAMARE_TYPE::PERSPECTIVE;
    } else {
      throw f.Error("cameraType", "expected ORTHOGRAPHIC or PERSPECTIVE");
    }
  }
  std::vector<float> start;
  // Read as a list first so the length is checked before indexing; two or four numbers throw and
  // leave m.cameraStartPoint untouched.
  if (f.Read("cameraStartPoint", start)) {
    if (start.size() != 3) throw f.Error("cameraStartPoint", "expected [x, y, z]");
    m.cameraStartPoint = {start[0], start[1], start[2]};
  }
  f.Read("zoomOutFov", m.zoomOutFov);
  f.Read("zoomInFov", m.zoomInFov);
  f.Read("cameraDepth", m.cameraDepth);
  f.Read("zoomInOrthographicSize", m.zoomInOrthographicSize);
  f.Read("zoomOutOrthographicSize", m.zoomOutOrthographicSize);
  f.Read("cameraLimitTop", m.cameraLimitTop);
  f.Read("cameraLimitBottom", m.cameraLimitBottom);
  f.Read("cameraLimitLeft", m.cameraLimitLeft);
  f.Read("cameraLimitRight", m.cameraLimitRight);
  // The key is tested first, so a map without music keeps its default and skips the enum
  // conversion.
  if (f.Has("music")) content_read::ReadEnum(f, "music", m.music);
}

}  // namespace

void RegisterBattleComponents() {
  engine::ComponentRegistry& r = engine::ComponentRegistry::I();
  r.Register<MapInfo>("MapInfo", LoadMapInfo);
  r.Register<InGameManager>(
      "InGameManager", [](InGameManager& m, engine::FieldReader& f) { f.ReadRef("DevMode", m.DevMode); });
  r.Register<CameraShake>("CameraShake", [](CameraShake& c, engine::FieldReader& f) {
    f.Read("maxShakeAmount", c.maxShakeAmount);
  });
  RegisterStageComponents();
  RegisterIngameGlobalSetting();
  RegisterHudComponents();
  RegisterFighterKitComponents();
  RegisterFighterComponents();
  RegisterBotComponents();
  RegisterAudioComponents();
  RegisterEffectComponents();
  RegisterSkillComponents();
}
