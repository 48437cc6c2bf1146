// The shipped battle content: the six stage templates, the battle-wide settings and the battle
// scene with its HUD, built headless from content/ the way the battle builds them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioEnumNames.h"
#include "battle/BattleComponents.h"
#include "battle/CameraShake.h"
#include "battle/Hub.h"
#include "battle/InGameGUI.h"
#include "battle/InGameManager.h"
#include "battle/IngameGlobalSetting.h"
#include "battle/MapInfo.h"
#include "battle/stage/Parallax.h"
#include "battle/stage/ParallaxSpr.h"
#include "battle/stage/StageObjectMove.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheets.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

// Screen budget at the 1280x720 reference: the HUD band on top, the thumb controls below.
constexpr float kScreenW = 1280, kScreenH = 720, kHudBand = 90, kThumbBand = 220;
constexpr float kAspect = kScreenW / kScreenH;
constexpr float kFighterHeight = 100;
constexpr float kBodyTop = 90;  // the top of a fighter's body box above its feet

// Half the view's height on the fighters' plane, closest and widest.
float ZoomInHalfHeight(const MapInfo& m) {
  return m.cameraType == CAMARE_TYPE::ORTHOGRAPHIC ? m.zoomInOrthographicSize
                                                   : m.cameraDepth * std::tan(glm::radians(m.zoomInFov) / 2);
}
float ZoomOutHalfHeight(const MapInfo& m) {
  return m.cameraType == CAMARE_TYPE::ORTHOGRAPHIC ? m.zoomOutOrthographicSize
                                                   : m.cameraDepth * std::tan(glm::radians(m.zoomOutFov) / 2);
}

struct Box {
  float left, bottom, right, top;
  bool Contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
};

Box CameraBox(const MapInfo& m) {
  return {m.cameraLimitLeft, m.cameraLimitBottom, m.cameraLimitRight, m.cameraLimitTop};
}

// The axis-aligned world box a stage sprite covers (stage sprites are not rotated).
Box SpriteBox(const engine::SpriteRenderer& r) {
  engine::Vector3 c[4];
  if (!r.WorldCorners(c)) return {0, 0, -1, -1};
  Box b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (const engine::Vector3& p : c) {
    b.left = std::min(b.left, p.x);
    b.right = std::max(b.right, p.x);
    b.bottom = std::min(b.bottom, p.y);
    b.top = std::max(b.top, p.y);
  }
  return b;
}

// Calls `seen(x, y)` for points of the plane at depth `z` behind the fighters' plane that the
// stage's camera shows, over views at either zoom anywhere its camera box allows.
template <typename Seen>
void ForEachSeenPoint(const MapInfo& m, float z, Seen seen) {
  const bool orthographic = m.cameraType == CAMARE_TYPE::ORTHOGRAPHIC;
  // How much larger the view is at that depth than on the fighters' plane.
  const float spread = orthographic ? 1.0f : (m.cameraDepth + z) / m.cameraDepth;
  // The perspective camera measures its width 10 short of what it shows on each side.
  const float slack = orthographic ? 0.0f : 10.0f;
  for (float h : {ZoomInHalfHeight(m), ZoomOutHalfHeight(m)}) {
    const float w = h * kAspect;
    const float lowX = m.cameraLimitLeft + w - slack, highX = m.cameraLimitRight - w + slack;
    const float lowY = m.cameraLimitBottom + h, highY = m.cameraLimitTop - h;
    for (float cx = lowX; cx <= highX + 0.5f; cx += std::max(1.0f, (highX - lowX) / 8)) {
      for (float cy = lowY; cy <= highY + 0.5f; cy += std::max(1.0f, (highY - lowY) / 8)) {
        for (float nx = -1; nx <= 1.001f; nx += 0.1f) {
          for (float ny = -1; ny <= 1.001f; ny += 0.1f)
            seen(cx + nx * w * spread, cy + ny * h * spread);
        }
      }
    }
  }
}

class StageContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterBattleComponents();
    engine::SpriteLibrary::I().Clear();
    engine::SpriteSheets::Reset();
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::SpriteLibrary::I().Clear();
    engine::SpriteSheets::Reset();
  }

  // Every stage template the map table names.
  static std::vector<std::string> MapPrefabs() {
    std::vector<std::string> names;
    const engine::Json* table = engine::Resources::LoadJson("DataTable/ConfigBattleMap");
    if (table == nullptr) return names;
    for (const engine::Json& record : table->at("records"))
      names.push_back(record.at("prefab").get<std::string>());
    return names;
  }

  static engine::GameObject* BuildStage(const std::string& prefab) {
    return engine::Instantiate(engine::Resources::Load<engine::Prefab>("Map/" + prefab));
  }

  static const IngameGlobalSetting* BuildSettings() {
    engine::GameObject* go =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("InGame/IngameGlobalSetting"));
    return go != nullptr ? go->GetComponent<IngameGlobalSetting>() : nullptr;
  }

  void LoadBattleScene() {
    engine.scenes().Register(3, "Battle", engine::SceneFile::Builder("Scenes/Battle"));
    engine.scenes().LoadScene(3);
  }

  static std::string Errors() {
    std::string out;
    for (const engine::LogEntry& e : engine::Log::Entries()) {
      if (e.level == engine::LogLevel::Error) out += e.message + "\n";
    }
    return out;
  }

  engine::Engine engine;
};

TEST_F(StageContentTest, EveryMapRecordBuildsATaggedStage) {
  const std::vector<std::string> prefabs = MapPrefabs();
  ASSERT_EQ(prefabs.size(), 6u);
  for (const std::string& prefab : prefabs) {
    engine::GameObject* stage = BuildStage(prefab);
    ASSERT_NE(stage, nullptr) << prefab << "\n" << Errors();
    EXPECT_EQ(stage->tag(), "MAP") << prefab;
    EXPECT_NE(stage->GetComponent<MapInfo>(), nullptr) << prefab;
    engine::Object::Destroy(stage);
  }
  EXPECT_EQ(Errors(), "");
}

TEST_F(StageContentTest, EveryStageNamesATrackTheAudioManagerHoldsAndTheStagesShareAtLeastFour) {
  // The audio manager's tracks by name, from its prefab: name -> clip path.
  const engine::Json* manager = engine::Resources::LoadJson("Audio/AudioManager");
  ASSERT_NE(manager, nullptr);
  std::map<std::string, std::string> clips;
  for (const engine::Json& music : manager->at("components").at(0).at("musics"))
    clips[music.at("musicIndex").get<std::string>()] = music.at("clip").get<std::string>();
  std::set<std::string> used;
  for (const std::string& prefab : MapPrefabs()) {
    SCOPED_TRACE(prefab);
    std::string named;
    for (const engine::Json& c : engine::Resources::LoadJson("Map/" + prefab)->at("components"))
      if (c.value("type", "") == "MapInfo") named = c.value("music", "");
    ASSERT_EQ(clips.count(named), 1u) << "names '" << named << "'";
    EXPECT_NE(named, "MENU");
    EXPECT_NE(engine::Resources::LoadJson(clips[named]), nullptr) << clips[named];
    // The loaded record carries the same track.
    engine::GameObject* stage = BuildStage(prefab);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(EnumName(stage->GetComponent<MapInfo>()->music), named);
    engine::Object::Destroy(stage);
    used.insert(named);
  }
  EXPECT_GE(used.size(), 4u);
}

TEST_F(StageContentTest, MapInfoKeepsFightersAndCameraInsideTheStage) {
  for (const std::string& prefab : MapPrefabs()) {
    SCOPED_TRACE(prefab);
    engine::GameObject* stage = BuildStage(prefab);
    ASSERT_NE(stage, nullptr) << Errors();
    const MapInfo& m = *stage->GetComponent<MapInfo>();

    // The movement box: about 1400 x 650 above the floor.
    ASSERT_LT(m.limitMoveleft, m.limitMoveRight);
    ASSERT_LT(m.limitMoveBottom, m.limitMoveTop);
    EXPECT_NEAR(m.limitMoveRight - m.limitMoveleft, 1400, 150);
    EXPECT_NEAR(m.limitMoveTop - m.limitMoveBottom, 650, 80);

    // Spawns stand on the floor inside the box, the player on the left, about 300 apart.
    const engine::Transform* p1 = m.p1SpawmPoint.Get();
    const engine::Transform* p2 = m.p2SpawmPoint.Get();
    ASSERT_NE(p1, nullptr);
    ASSERT_NE(p2, nullptr);
    const Box move{m.limitMoveleft, m.limitMoveBottom, m.limitMoveRight, m.limitMoveTop};
    for (const engine::Transform* spawn : {p1, p2}) {
      EXPECT_TRUE(move.Contains(spawn->position().x, spawn->position().y)) << spawn->gameObject()->name();
      EXPECT_NEAR(spawn->position().y, m.limitMoveBottom, 0.5f) << spawn->gameObject()->name();
    }
    EXPECT_LT(p1->position().x, p2->position().x);
    EXPECT_NEAR(p2->position().x - p1->position().x, 300, 50);

    // The camera box holds the movement box and the zoomed-out view; the start point shows
    // a view inside the box at either zoom.
    const float inH = ZoomInHalfHeight(m);
    const float outH = ZoomOutHalfHeight(m);
    ASSERT_GT(inH, 0);
    ASSERT_LT(inH, outH);
    const Box cam = CameraBox(m);
    EXPECT_LE(cam.left, move.left);
    EXPECT_GE(cam.right, move.right);
    EXPECT_LE(cam.bottom, move.bottom);
    EXPECT_GE(cam.top, move.top);
    EXPECT_GE(cam.top - cam.bottom, 2 * outH);
    EXPECT_GE(cam.right - cam.left, 2 * outH * kAspect);
    const engine::Vector3 start = m.cameraStartPoint;
    EXPECT_LT(start.z, 0) << "the camera looks along +z at the stage";
    for (float h : {inH, outH}) {
      EXPECT_GE(start.y - h, cam.bottom) << "half height " << h;
      EXPECT_LE(start.y + h, cam.top) << "half height " << h;
      EXPECT_GE(start.x - h * kAspect, cam.left) << "half height " << h;
      EXPECT_LE(start.x + h * kAspect, cam.right) << "half height " << h;
    }
    // Both cameras show fighters at the same size: about 220 units high closest, 330 widest.
    EXPECT_NEAR(inH, 220, 10);
    EXPECT_NEAR(outH, 330, 15);
    if (m.cameraType == CAMARE_TYPE::PERSPECTIVE) {
      // The fighters' plane is where the camera measures its view.
      EXPECT_GT(m.cameraDepth, 0);
      EXPECT_EQ(start.z, -m.cameraDepth);
    }
    // Zoomed out, the view holds both fighters top to bottom anywhere in the movement box (a
    // fighter's body rises 90 above its feet; the camera keeps 50 around the middle of each).
    EXPECT_LE((m.limitMoveTop - kBodyTop) - m.limitMoveBottom, 2 * (outH - 50));

    // Screen budget: with the camera pressed down to its limit, fighters on the floor stand
    // above the thumb controls even zoomed out, and their heads stay under the HUD band even
    // zoomed in; the highest fighter stays under the HUD band too.
    const auto pixelsAboveViewBottom = [](float y, float viewBottom, float halfHeight) {
      return (y - viewBottom) / (2 * halfHeight) * kScreenH;
    };
    EXPECT_GE(pixelsAboveViewBottom(m.limitMoveBottom, cam.bottom, outH), kThumbBand);
    EXPECT_LE(pixelsAboveViewBottom(m.limitMoveBottom + kFighterHeight, cam.bottom, inH),
              kScreenH - kHudBand);
    EXPECT_GE(pixelsAboveViewBottom(cam.top, m.limitMoveTop + kFighterHeight, outH), kHudBand);
    engine::Object::Destroy(stage);
  }
}

TEST_F(StageContentTest, ParallaxLayersCoverEveryViewTheCameraCanShow) {
  ASSERT_EQ(engine::SpriteSheets::EnsureAll("Stages/"), 6);
  ASSERT_EQ(engine::SpriteSheets::EnsureAll("UI"), 1);
  for (const std::string& prefab : MapPrefabs()) {
    SCOPED_TRACE(prefab);
    engine::GameObject* stage = BuildStage(prefab);
    ASSERT_NE(stage, nullptr) << Errors();
    const MapInfo& m = *stage->GetComponent<MapInfo>();

    std::vector<engine::SpriteRenderer*> renderers;
    stage->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (const engine::SpriteRenderer* r : renderers) {
      EXPECT_NE(r->sprite, nullptr) << r->gameObject()->name() << ": its sprite is not in the art sheets";
      EXPECT_EQ(r->sortingLayerName(), "Background") << r->gameObject()->name();
    }

    const auto layer = [&](const char* name) -> const engine::SpriteRenderer* {
      engine::Transform* t = stage->transform()->Find(name);
      return t != nullptr ? t->gameObject()->GetComponent<engine::SpriteRenderer>() : nullptr;
    };
    const engine::SpriteRenderer* sky = layer("SKY");
    const engine::SpriteRenderer* skyTop = layer("SKY_TOP");
    const engine::SpriteRenderer* far = layer("FAR");
    const engine::SpriteRenderer* mid = layer("MID");
    const engine::SpriteRenderer* ground = layer("GROUND");
    ASSERT_TRUE(sky && skyTop && far && mid && ground);
    EXPECT_LT(sky->sortingOrder, far->sortingOrder);
    EXPECT_LT(far->sortingOrder, mid->sortingOrder);
    EXPECT_LT(mid->sortingOrder, ground->sortingOrder);
    if (sky->sprite == nullptr || skyTop->sprite == nullptr || ground->sprite == nullptr) continue;

    // No view inside the camera box reaches past the sky, however far back the sky hangs.
    EXPECT_EQ(sky->transform()->position().z, skyTop->transform()->position().z);
    const Box skyBoxes[2] = {SpriteBox(*sky), SpriteBox(*skyTop)};
    int uncovered = 0;
    ForEachSeenPoint(m, sky->transform()->position().z, [&](float x, float y) {
      if (!skyBoxes[0].Contains(x, y) && !skyBoxes[1].Contains(x, y)) ++uncovered;
    });
    EXPECT_EQ(uncovered, 0);
    if (m.cameraType == CAMARE_TYPE::PERSPECTIVE) {
      // Farther layers hang farther back, so they slide by slower as the camera moves.
      EXPECT_GT(sky->transform()->position().z, far->transform()->position().z);
      EXPECT_GT(far->transform()->position().z, mid->transform()->position().z);
      EXPECT_GT(mid->transform()->position().z, ground->transform()->position().z);
      // Each layer reaches below every view it can be seen in, so no gap opens under it.
      for (const engine::SpriteRenderer* l : {far, mid}) {
        float lowest = 1e9f;
        std::vector<engine::SpriteRenderer*> parts;
        l->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(parts);
        for (const engine::SpriteRenderer* part : parts)
          lowest = std::min(lowest, SpriteBox(*part).bottom);
        float lowestSeen = 1e9f;
        ForEachSeenPoint(m, l->transform()->position().z,
                         [&](float, float y) { lowestSeen = std::min(lowestSeen, y); });
        EXPECT_LE(lowest, lowestSeen) << l->gameObject()->name();
      }
    }

    // The ground's floor line is the bottom of the movement box; it spans the camera box and
    // reaches below the lowest view.
    EXPECT_NEAR(ground->transform()->position().y, m.limitMoveBottom, 0.5f);
    const Box g = SpriteBox(*ground);
    int bare = 0;
    ForEachSeenPoint(m, ground->transform()->position().z, [&](float x, float y) {
      if (y <= m.limitMoveBottom && !g.Contains(x, y)) ++bare;
    });
    EXPECT_EQ(bare, 0);
    EXPECT_LE(g.bottom, m.cameraLimitBottom);
    engine::Object::Destroy(stage);
  }
}

// Props drift and strips scroll without ever popping in or out where the camera can look.
TEST_F(StageContentTest, StagePartsWrapOutOfSight) {
  ASSERT_EQ(engine::SpriteSheets::EnsureAll("Stages/"), 6);
  int perspective = 0, scrolling = 0;
  for (const std::string& prefab : MapPrefabs()) {
    SCOPED_TRACE(prefab);
    engine::GameObject* stage = BuildStage(prefab);
    ASSERT_NE(stage, nullptr) << Errors();
    const MapInfo& m = *stage->GetComponent<MapInfo>();
    if (m.cameraType == CAMARE_TYPE::PERSPECTIVE) ++perspective;
    // The sideways reach of the views at a depth.
    const auto seenX = [&](float z) {
      float low = 1e9f, high = -1e9f;
      ForEachSeenPoint(m, z, [&](float x, float) {
        low = std::min(low, x);
        high = std::max(high, x);
      });
      return std::pair{low, high};
    };
    const auto halfWidth = [](const engine::GameObject& go) {
      std::vector<engine::SpriteRenderer*> parts;
      go.GetComponentsInChildren<engine::SpriteRenderer>(parts, true);
      float half = 0;
      for (const engine::SpriteRenderer* r : parts) {
        const Box b = SpriteBox(*r);
        half = std::max(half, (b.right - b.left) / 2);
      }
      return half;
    };

    std::vector<StageObjectMove*> props;
    stage->GetComponentsInChildren<StageObjectMove>(props, true);
    for (const StageObjectMove* prop : props) {
      SCOPED_TRACE(prop->gameObject()->name());
      const engine::Transform* t = prop->transform();
      const float parentX = t->position().x - t->localPosition().x;
      const auto [low, high] = seenX(t->position().z);
      const float half = halfWidth(*prop->gameObject());
      ASSERT_GT(half, 0);
      EXPECT_GT(prop->moveSpeed, 0);
      const bool left = prop->moveDirection == Direction::LEFT;
      ASSERT_TRUE(left || prop->moveDirection == Direction::RIGHT);
      const float start = parentX + prop->startPosition, end = parentX + prop->endPosition;
      if (left) {
        EXPECT_GE(start - half, high) << "it comes back where it can be seen";
        EXPECT_LE(end + half, low) << "it jumps back where it can be seen";
      } else {
        EXPECT_LE(start + half, low) << "it comes back where it can be seen";
        EXPECT_GE(end - half, high) << "it jumps back where it can be seen";
      }
    }

    std::vector<ParallaxSpr*> strips;
    stage->GetComponentsInChildren<ParallaxSpr>(strips, true);
    for (const ParallaxSpr* strip : strips) {
      SCOPED_TRACE(strip->gameObject()->name());
      ASSERT_GE(strip->sprList.size(), 2u);
      const engine::Transform* holder = strip->transform();
      const auto [low, high] = seenX(holder->position().z);
      const float half = halfWidth(*strip->sprList.front()->gameObject());
      EXPECT_GE(2 * half, strip->sprWidth) << "neighbours leave a gap";
      const float reach = strip->sprWidth * static_cast<float>(strip->sprList.size() - 1) + half;
      const float end = holder->position().x + strip->endPoint;
      // The head runs from one width short of its end point to the end point.
      if (strip->direction == Direction::LEFT) {
        EXPECT_LE(end + strip->sprWidth - half, low);
        EXPECT_GE(end + reach, high);
      } else {
        ASSERT_EQ(strip->direction, Direction::RIGHT);
        EXPECT_GE(end - strip->sprWidth + half, high);
        EXPECT_LE(end - reach, low);
      }
    }

    std::vector<Parallax*> layers;
    stage->GetComponentsInChildren<Parallax>(layers, true);
    for (const Parallax* layer : layers) {
      ASSERT_NE(layer->renderer.Get(), nullptr) << layer->gameObject()->name();
      EXPECT_NE(layer->renderer->sprite, nullptr) << layer->gameObject()->name();
      EXPECT_NE(layer->speed, 0) << layer->gameObject()->name();
    }
    if (!strips.empty() || !layers.empty()) ++scrolling;
    engine::Object::Destroy(stage);
  }
  EXPECT_GE(perspective, 2);
  EXPECT_GE(scrolling, 3);
}

TEST_F(StageContentTest, OnePushProfilePerPushType) {
  const IngameGlobalSetting* settings = BuildSettings();
  ASSERT_NE(settings, nullptr) << Errors();
  std::set<int> seen;
  for (const PushData& p : settings->pushData) {
    const int type = static_cast<int>(p.pushType);
    EXPECT_TRUE(seen.insert(type).second) << "push type " << type << " listed twice";
    EXPECT_GE(p.speed, 100) << type;
    EXPECT_LE(p.speed, 600) << type;
    EXPECT_GE(p.friction, 2) << type;
    EXPECT_LE(p.friction, 8) << type;
    EXPECT_GE(p.pushTime, 0.1f) << type;
    EXPECT_LE(p.pushTime, 0.5f) << type;
  }
  for (int type = static_cast<int>(PushType::NONE); type <= static_cast<int>(PushType::WEAK_ATTACK); ++type) {
    EXPECT_EQ(static_cast<int>(settings->GetMoveData(static_cast<PushType>(type)).pushType), type);
  }
  EXPECT_EQ(seen.size(), 9u);
}

// A bot starts its rush from anywhere inside its strong-attack range; the rush must carry it the
// rest of the way, to where its fist (40 units ahead of its position) covers the opponent's body.
TEST_F(StageContentTest, TheRushCoversEveryStrongAttackRange) {
  const IngameGlobalSetting* settings = BuildSettings();
  ASSERT_NE(settings, nullptr) << Errors();
  const PushData rush = settings->GetMoveData(PushType::STRONG_MOVE);
  // Proportional slow-down: speed × (1 − e^(−friction × time)) / friction.
  const float travel = rush.speed * (1 - std::exp(-rush.friction * rush.pushTime)) / rush.friction;
  constexpr float kContactReach = 80;  // fist ahead of the position, plus the opponent's half width
  ASSERT_FALSE(settings->botSettingData.empty());
  for (std::size_t level = 0; level < settings->botSettingData.size(); ++level) {
    EXPECT_GE(travel + kContactReach, settings->botSettingData[level].strong_atk_range) << "level " << level;
  }
}

TEST_F(StageContentTest, BotLevelsGrowSharperFromZeroToFour) {
  const IngameGlobalSetting* settings = BuildSettings();
  ASSERT_NE(settings, nullptr) << Errors();
  const std::vector<BOTSetting>& levels = settings->botSettingData;
  ASSERT_EQ(levels.size(), 5u);

  using Rate = std::int32_t BOTSetting::*;
  const Rate rates[] = {
      &BOTSetting::defend_rate,
      &BOTSetting::counter_atk_rate,
      &BOTSetting::counter_strong_atk_rate,
      &BOTSetting::counter_counter_rate,
      &BOTSetting::break_block_rate,
      &BOTSetting::block_counter_rate,
      &BOTSetting::melee_rate,
      &BOTSetting::atk_combo_rate,
      &BOTSetting::atk_strong_rate,
      &BOTSetting::counter_tate,
      &BOTSetting::stop_atk_rate,
      &BOTSetting::dash_atk_combo_rate,
      &BOTSetting::dash_atk_strong_rate,
      &BOTSetting::dash_atk_counter_rate,
      &BOTSetting::normal_skill_rate,
      &BOTSetting::normal_skill_stop_rate,
      &BOTSetting::ultimate_skill_rate,
      &BOTSetting::special_skill_rate,
      &BOTSetting::end_combo_with_ultimate_rate,
      &BOTSetting::end_combo_with_special_rate,
      &BOTSetting::counter_ultimate_skill_rate,
      &BOTSetting::counter_special_skill_rate,
      &BOTSetting::charge_rate,
      &BOTSetting::transorm_rate,
      &BOTSetting::powerup_rate,
  };
  for (std::size_t lv = 0; lv < levels.size(); ++lv) {
    const BOTSetting& b = levels[lv];
    for (Rate rate : rates) {
      EXPECT_GE(b.*rate, 0) << "level " << lv;
      EXPECT_LE(b.*rate, 100) << "level " << lv;
    }
    EXPECT_GT(b.melee_range, 0) << "level " << lv;
    EXPECT_LT(b.melee_range, b.strong_atk_range) << "level " << lv;
    EXPECT_LT(b.melee_range, b.defend_move_range) << "level " << lv;
    EXPECT_GT(b.action_delay, 0) << "level " << lv;
  }

  // Each level up defends, counters and chains more, gives up on a missed combo less and
  // rests less before acting.
  struct Trend {
    const char* name;
    std::function<float(const BOTSetting&)> value;
    int sign;  // +1 grows with the level, -1 shrinks
  };
  const Trend trends[] = {
      {"defend_rate", [](const BOTSetting& b) { return b.defend_rate; }, +1},
      {"counter_atk_rate", [](const BOTSetting& b) { return b.counter_atk_rate; }, +1},
      {"block_counter_rate", [](const BOTSetting& b) { return b.block_counter_rate; }, +1},
      {"dash_atk_combo_rate", [](const BOTSetting& b) { return b.dash_atk_combo_rate; }, +1},
      {"counter_ultimate_skill_rate", [](const BOTSetting& b) { return b.counter_ultimate_skill_rate; }, +1},
      {"stop_atk_rate", [](const BOTSetting& b) { return b.stop_atk_rate; }, -1},
      {"action_delay", [](const BOTSetting& b) { return b.action_delay; }, -1},
  };
  for (const Trend& t : trends) {
    for (std::size_t lv = 1; lv < levels.size(); ++lv) {
      EXPECT_GT(t.sign * (t.value(levels[lv]) - t.value(levels[lv - 1])), 0) << t.name << " at level " << lv;
    }
  }
}

TEST_F(StageContentTest, BattleSceneHoldsCameraManagerHudAndCurtain) {
  LoadBattleScene();
  ASSERT_EQ(Errors(), "");

  engine::GameObject* cam = engine::GameObject::FindWithTag("INGAME_CAM");
  ASSERT_NE(cam, nullptr);
  // The rig moves; the camera and its shake sit below it, so framing and shaking never share a
  // transform.
  EXPECT_EQ(cam->GetComponent<engine::Camera>(), nullptr);
  const engine::Camera* camera = cam->GetComponentInChildren<engine::Camera>(true);
  ASSERT_NE(camera, nullptr);
  EXPECT_TRUE(camera->orthographic);
  EXPECT_EQ(camera->gameObject()->GetComponent<CameraShake>(),
            cam->GetComponentInChildren<CameraShake>(true));
  ASSERT_NE(camera->gameObject()->GetComponent<CameraShake>(), nullptr);
  // The rig's first child is the close-up backdrop, shown only during close-ups.
  ASSERT_GE(cam->transform()->childCount(), 1);
  const engine::GameObject* backdrop = cam->transform()->GetChild(0)->gameObject();
  EXPECT_FALSE(backdrop->activeSelf());
  const engine::SpriteRenderer* backdropArt = backdrop->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(backdropArt, nullptr);
  EXPECT_TRUE(backdropArt->sprite != nullptr || !backdropArt->pendingSpriteName.empty());

  const InGameManager* manager = engine::FindObjectOfType<InGameManager>(true);
  ASSERT_NE(manager, nullptr);
  ASSERT_NE(manager->DevMode.Get(), nullptr);
  EXPECT_FALSE(manager->DevMode.Get()->activeSelf());

  const InGameGUI* gui = engine::FindObjectOfType<InGameGUI>(true);
  ASSERT_NE(gui, nullptr);
  // The opening banners wait visible at scale 0; the ending ones wait hidden.
  for (const engine::Ref<engine::Transform>* banner : {&gui->readyImg, &gui->fightImg}) {
    ASSERT_NE(banner->Get(), nullptr);
    EXPECT_TRUE(banner->Get()->gameObject()->activeSelf()) << banner->Get()->gameObject()->name();
    EXPECT_EQ(banner->Get()->localScale().x, 0) << banner->Get()->gameObject()->name();
  }
  for (const engine::Ref<engine::Transform>* banner : {&gui->winImg, &gui->loseImg}) {
    ASSERT_NE(banner->Get(), nullptr);
    EXPECT_FALSE(banner->Get()->gameObject()->activeSelf()) << banner->Get()->gameObject()->name();
  }
  ASSERT_NE(gui->pauseBtn.Get(), nullptr);
  EXPECT_FALSE(gui->pauseBtn.Get()->activeSelf()) << "the pause button waits for the fight to start";
  EXPECT_NE(gui->pauseBtn.Get()->GetComponent<engine::Button>(), nullptr);

  // Each panel's widgets, with the HP bars draining toward the screen edges.
  const struct {
    const Hub* hub;
    int fillOrigin;
  } hubs[] = {{gui->p1Hub.Get(), 0}, {gui->p2Hub.Get(), 1}};
  for (const auto& h : hubs) {
    ASSERT_NE(h.hub, nullptr);
    SCOPED_TRACE(h.hub->gameObject()->name());
    ASSERT_NE(h.hub->IMG_AVATAR.Get(), nullptr);
    ASSERT_NE(h.hub->IMG_HP.Get(), nullptr);
    ASSERT_NE(h.hub->TXT_HP.Get(), nullptr);
    ASSERT_NE(h.hub->TXT_KI.Get(), nullptr);
    EXPECT_EQ(h.hub->IMG_AVATAR.Get()->gameObject()->name(), "IMG_AVATAR");
    EXPECT_EQ(h.hub->IMG_HP.Get()->gameObject()->name(), "IMG_HP");
    EXPECT_EQ(h.hub->TXT_HP.Get()->gameObject()->name(), "TXT_HP");
    EXPECT_EQ(h.hub->TXT_KI.Get()->gameObject()->name(), "TXT_KI");
    const engine::Image& hp = *h.hub->IMG_HP.Get();
    EXPECT_EQ(hp.type, engine::ImageType::Filled);
    EXPECT_EQ(hp.fillMethod, engine::FillMethod::Horizontal);
    EXPECT_EQ(hp.fillOrigin, h.fillOrigin);
    EXPECT_TRUE(h.hub->TXT_HP.Get()->bold);
    EXPECT_TRUE(h.hub->TXT_KI.Get()->bold);
  }

  // The curtain covers the first frames, drawn over the HUD.
  engine::GameObject* curtain = engine::GameObject::Find("CURTAIN_BATTLE");
  ASSERT_NE(curtain, nullptr);
  const engine::CanvasGroup* group = curtain->GetComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1);
  const engine::Canvas* hudCanvas = gui->gameObject()->GetComponent<engine::Canvas>();
  const engine::Canvas* curtainCanvas = curtain->GetComponent<engine::Canvas>();
  ASSERT_TRUE(hudCanvas && curtainCanvas);
  EXPECT_GT(curtainCanvas->sortOrder, hudCanvas->sortOrder);
}

TEST_F(StageContentTest, HudPanelsAndPauseButtonStayInTheTopBand) {
  LoadBattleScene();
  const InGameGUI* gui = engine::FindObjectOfType<InGameGUI>(true);
  ASSERT_NE(gui, nullptr) << Errors();
  const engine::GameObject* panels[] = {gui->p1Hub.Get()->gameObject(), gui->p2Hub.Get()->gameObject(),
                                        gui->pauseBtn.Get()};

  std::vector<engine::CanvasRect> rects;
  for (const engine::GameObject* panel : panels) {
    // The panel and every widget in it.
    std::vector<const engine::Transform*> stack{panel->transform()};
    while (!stack.empty()) {
      const engine::Transform* t = stack.back();
      stack.pop_back();
      for (int i = 0; i < t->childCount(); ++i)
        stack.push_back(t->GetChild(i));
      const auto* rt = dynamic_cast<const engine::RectTransform*>(t);
      ASSERT_NE(rt, nullptr) << t->gameObject()->name();
      const engine::CanvasRect& r = rt->rect();
      EXPECT_GE(r.min.y, kScreenH - kHudBand) << t->gameObject()->name();
      EXPECT_LE(r.max.y, kScreenH) << t->gameObject()->name();
      EXPECT_GE(r.min.x, 0) << t->gameObject()->name();
      EXPECT_LE(r.max.x, kScreenW) << t->gameObject()->name();
    }
    rects.push_back(static_cast<const engine::RectTransform*>(panel->transform())->rect());
  }
  // Player on the left, bot on the right, the pause button between them with room to press.
  EXPECT_LT(rects[0].max.x, rects[2].min.x);
  EXPECT_LT(rects[2].max.x, rects[1].min.x);
  EXPECT_GE(rects[2].width(), 88);
  EXPECT_GE(rects[2].height(), 88);
}

}  // namespace
