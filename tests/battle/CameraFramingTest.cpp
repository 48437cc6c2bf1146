// The battle camera's framing, with both controllers: the start view, both fighters in view, the
// player pinned at an edge, the stage's camera box, close-ups and the end of the fight; then the
// shipped stages with fighters placed all over their movement boxes, and the real battle.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/CameraShake.h"
#include "battle/InGameManager.h"
#include "battle/MapInfo.h"
#include "battle/OrthographicCameraControl.h"
#include "battle/PerspectiveCameraControl.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "fighters/BaseCharacter.h"
#include "fighters/BattlePause.h"
#include "flow/GameBoot.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr float kAspect = 16.0f / 9.0f;
constexpr float kTan25 = 0.46630766f;  // tan(50° / 2)

enum class Kind { Orthographic, Perspective };

const char* Name(Kind kind) {
  return kind == Kind::Orthographic ? "orthographic" : "perspective";
}

// Field of view whose half height at `depth` is `halfHeight`.
float FovFor(float halfHeight, float depth) {
  return 2 * glm::degrees(std::atan(halfHeight / depth));
}

// What a test sees of the view: its centre on the fighters' plane and its true half extents there
// (measured by the engine's camera, not by the controller).
struct View {
  float cx, cy, h, w;
  float left() const { return cx - w; }
  float right() const { return cx + w; }
  float bottom() const { return cy - h; }
  float top() const { return cy + h; }
};

class CameraFramingTest : public ::testing::Test {
 protected:
  // A stage tagged "MAP" whose values tests change before the camera is set up.
  MapInfo& Stage() {
    if (stage_ == nullptr) {
      engine::GameObject* go = engine::GameObject::Create("Stage");
      go->SetTag("MAP");
      stage_ = go->AddComponent<MapInfo>();
      stage_->cameraStartPoint = {0, 100, -500};
      stage_->cameraDepth = 500;
      stage_->cameraLimitLeft = -5000;
      stage_->cameraLimitRight = 5000;
      stage_->cameraLimitBottom = -5000;
      stage_->cameraLimitTop = 5000;
    }
    return *stage_;
  }

  // Zoom-in and zoom-out half heights (world units on the fighters' plane) for either kind.
  void SetZoom(float in, float out) {
    MapInfo& m = Stage();
    m.zoomInOrthographicSize = in;
    m.zoomOutOrthographicSize = out;
    m.zoomInFov = FovFor(in, m.cameraDepth);
    m.zoomOutFov = FovFor(out, m.cameraDepth);
  }

  // The rig as the battle scene has it: the backdrop first, then the camera with its shake.
  CameraControl& Camera(Kind kind) {
    rig_ = engine::GameObject::Create("Rig");
    rig_->SetTag("INGAME_CAM");
    backdrop_ = engine::GameObject::Create("SKILL_ACTIVE_FX", rig_->transform());
    backdrop_->SetActive(false);
    engine::GameObject* cam = engine::GameObject::Create("MAIN_CAMERA", rig_->transform());
    camera_ = cam->AddComponent<engine::Camera>();
    cam->AddComponent<CameraShake>();
    if (kind == Kind::Orthographic) {
      control_ = rig_->AddComponent<OrthographicCameraControl>();
    } else {
      control_ = rig_->AddComponent<PerspectiveCameraControl>();
    }
    return *control_;
  }

  engine::Transform* Fighter(const char* name, float x, float y) {
    engine::Transform* t = engine::GameObject::Create(name)->transform();
    t->SetPosition({x, y, 0});
    return t;
  }

  void Tick(int frames = 1, float dt = kFrame) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(dt);
  }

  // Frames until the rig rests on its target and the zoom has stopped changing.
  void Settle() {
    for (int i = 0; i < 600; ++i) {
      const float zoom = camera_->orthographic ? camera_->orthographicSize : camera_->fieldOfView;
      const engine::Vector3 before = rig_->transform()->position();
      Tick();
      const float now = camera_->orthographic ? camera_->orthographicSize : camera_->fieldOfView;
      if (glm::length(rig_->transform()->position() - before) < 1e-4f && std::abs(now - zoom) < 1e-4f) return;
    }
    ADD_FAILURE() << "the camera did not settle";
  }

  View Seen() const {
    const engine::Vector3 c = rig_->transform()->position();
    const engine::Vector2 half = camera_->HalfExtents(stage_->cameraDepth);
    return {c.x, c.y, half.y, half.x};
  }

  engine::Engine engine;
  MapInfo* stage_ = nullptr;
  engine::GameObject* rig_ = nullptr;
  engine::GameObject* backdrop_ = nullptr;
  engine::Camera* camera_ = nullptr;
  CameraControl* control_ = nullptr;
};

TEST_F(CameraFramingTest, SetUpPutsTheRigOnTheStartPointAtTheClosestZoom) {
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    SCOPED_TRACE(Name(kind));
    stage_ = nullptr;
    SetZoom(220, 330);
    Stage().cameraStartPoint = {30, 140, -500};
    CameraControl& cam = Camera(kind);
    cam.SetCameraTarget(Fighter("P1", -150, 20), Fighter("P2", 150, 20));
    EXPECT_TRUE(cam.isInitDone);
    EXPECT_TRUE(cam.showAllTarget);
    EXPECT_EQ(rig_->transform()->position(), engine::Vector3(30, 140, -500));
    EXPECT_EQ(cam.targetPosition, engine::Vector3(30, 140, -500));
    EXPECT_EQ(cam.mapInfo.Get(), &Stage());
    EXPECT_EQ(cam.mainCamera.Get(), camera_);
    ASSERT_NE(cam.shake.Get(), nullptr);
    EXPECT_EQ(cam.shake->gameObject(), camera_->gameObject());
    EXPECT_EQ(cam.skillActiveFx.Get(), backdrop_->transform());
    // Both measure a closest view 440 high, 440 x 16/9 wide.
    EXPECT_NEAR(cam.minCamHeight, 440, 0.05f);
    EXPECT_NEAR(cam.minCamWidth, 440 * kAspect, 0.1f);
    EXPECT_EQ(camera_->orthographic, kind == Kind::Orthographic);
    EXPECT_NEAR(camera_->HalfExtents(500).y, 220, 0.05f);
    const engine::Vector3 backdropScale =
        kind == Kind::Orthographic ? engine::Vector3(0.7f, 0.6f, 1) : engine::Vector3(0.4f, 0.3f, 1);
    EXPECT_EQ(backdrop_->transform()->localScale(), backdropScale);
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

TEST_F(CameraFramingTest, FightersCloseTogetherStayAtTheClosestZoomCentredOnThem) {
  // Ten units apart, side by side: well inside a view 200 high with paddings of 50.
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    SCOPED_TRACE(Name(kind));
    stage_ = nullptr;
    SetZoom(100, 300);
    CameraControl& cam = Camera(kind);
    cam.SetCameraTarget(Fighter("P1", 95, 20), Fighter("P2", 105, 20));
    Settle();
    const View v = Seen();
    EXPECT_NEAR(v.h, 100, 0.05f);
    EXPECT_NEAR(v.cx, 100, 1e-3f);
    // Level with the middle of their bodies.
    EXPECT_NEAR(v.cy, 20 + cam.targetHeight, 1e-3f);
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

TEST_F(CameraFramingTest, APinnedPlayerKeepsItsPaddingWhileTheBotLeaves) {
  // The player holds still; the bot is too far to fit even zoomed out.
  struct Case {
    const char* what;
    engine::Vector2 player, bot;
  };
  const Case cases[] = {
      {"bot far right", {0, 300}, {2000, 300}},
      {"bot far left", {0, 300}, {-2000, 300}},
      {"bot far below", {0, 1200}, {0, 0}},
      {"bot far above", {0, 0}, {0, 1200}},
  };
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(Name(kind)) + ", " + c.what);
      stage_ = nullptr;
      SetZoom(150, 300);
      CameraControl& cam = Camera(kind);
      engine::Transform* player = Fighter("P1", c.player.x, c.player.y);
      engine::Transform* bot = Fighter("P2", c.bot.x, c.bot.y);
      cam.SetCameraTarget(player, bot);
      Settle();
      const View v = Seen();
      EXPECT_NEAR(v.h, 300, 0.05f);
      const float aimY = c.player.y + cam.targetHeight;
      const float botAimY = c.bot.y + cam.targetHeight;
      // The orthographic camera keeps SIZE_PADDING - 1 beside the player, the perspective one
      // SIZE_PADDING - 5 on a width it measures 10 short of what it shows on each side.
      const float sideSpare = kind == Kind::Orthographic ? 49 : 45 + 10;
      if (c.bot.x > c.player.x) {
        EXPECT_NEAR(c.player.x - v.left(), sideSpare, 0.01f);
        EXPECT_GT(c.bot.x, v.right());
      } else if (c.bot.x < c.player.x) {
        EXPECT_NEAR(v.right() - c.player.x, sideSpare, 0.01f);
        EXPECT_LT(c.bot.x, v.left());
      } else if (c.bot.y < c.player.y) {
        EXPECT_NEAR(v.top() - aimY, 49, 0.01f);
        EXPECT_LT(botAimY, v.bottom());
      } else {
        EXPECT_NEAR(aimY - v.bottom(), 49, 0.01f);
        EXPECT_GT(botAimY, v.top());
      }
      engine::Object::Destroy(rig_);
      engine::Object::Destroy(stage_->gameObject());
      Tick();
    }
  }
}

TEST_F(CameraFramingTest, ABoxSmallerThanTheViewShowsItsTopAndRightEdges) {
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    SCOPED_TRACE(Name(kind));
    stage_ = nullptr;
    SetZoom(200, 300);
    MapInfo& m = Stage();
    m.cameraLimitLeft = -100;
    m.cameraLimitRight = 100;
    m.cameraLimitBottom = 0;
    m.cameraLimitTop = 150;
    CameraControl& cam = Camera(kind);
    cam.SetCameraTarget(Fighter("P1", -20, 40), Fighter("P2", 20, 40));
    Settle();
    const View v = Seen();
    EXPECT_NEAR(v.top(), 150, 0.01f);
    // The perspective camera measures its width 10 short on each side.
    EXPECT_NEAR(v.right(), kind == Kind::Orthographic ? 100 : 110, 0.01f);
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

TEST_F(CameraFramingTest, TheRigMovesAFixedStepPerFrameWhateverTheFrameTime) {
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    for (float dt : {1.0f / 120, 1.0f / 60, 1.0f / 20}) {
      SCOPED_TRACE(std::string(Name(kind)) + ", dt " + std::to_string(dt));
      stage_ = nullptr;
      SetZoom(200, 300);
      Stage().cameraStartPoint = {0, 0, -500};
      CameraControl& cam = Camera(kind);
      // Aim point 1000 to the right of the start.
      cam.SetCameraTarget(Fighter("P1", 1000, -cam.targetHeight), Fighter("P2", 1000, -cam.targetHeight));
      Tick(1, dt);
      EXPECT_NEAR(rig_->transform()->position().x, cam.lerpDistanceSpd, 1e-3f);
      Tick(1, dt);
      EXPECT_NEAR(rig_->transform()->position().x, 2 * cam.lerpDistanceSpd, 1e-3f);
      engine::Object::Destroy(rig_);
      engine::Object::Destroy(stage_->gameObject());
      Tick();
    }
  }
}

TEST_F(CameraFramingTest, CloseUpsAndTheEndOfTheFightFrameOneFighter) {
  struct Expect {
    float lerpZoom, lerpDistance, zoom;  // zoom: orthographic size or field of view
  };
  struct Case {
    Kind kind;
    Expect closeUp, endGame, all;
  };
  const Case cases[] = {
      {Kind::Orthographic, {50, 80, 60}, {50, 80, 70}, {7, 10, 0}},
      {Kind::Perspective, {50, 50, 50}, {50, 80, 60}, {7, 80, 0}},
  };
  const auto lerpZoom = [](const CameraControl& cam) {
    if (const auto* o = dynamic_cast<const OrthographicCameraControl*>(&cam)) return o->lerpSizeSpd;
    return dynamic_cast<const PerspectiveCameraControl&>(cam).lerpFOVSpd;
  };
  const auto zoom = [this] {
    return camera_->orthographic ? camera_->orthographicSize : camera_->fieldOfView;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.kind));
    stage_ = nullptr;
    SetZoom(220, 330);
    CameraControl& cam = Camera(c.kind);
    engine::Transform* player = Fighter("P1", -300, 20);
    engine::Transform* bot = Fighter("P2", 200, 320);
    cam.SetCameraTarget(player, bot);
    Settle();

    // A special skill: the bot close up, the backdrop out and turned to its tilt.
    cam.ShowTarget(bot, 12);
    EXPECT_TRUE(backdrop_->activeSelf());
    EXPECT_NEAR(backdrop_->transform()->localEulerZ(), 12, 1e-3f);
    EXPECT_EQ(cam.cacheTarget.Get(), bot);
    EXPECT_FALSE(cam.showAllTarget);
    EXPECT_EQ(lerpZoom(cam), c.closeUp.lerpZoom);
    EXPECT_EQ(cam.lerpDistanceSpd, c.closeUp.lerpDistance);
    Settle();
    EXPECT_NEAR(zoom(), c.closeUp.zoom, 1e-3f);
    EXPECT_NEAR(Seen().cx, 200, 1e-3f);
    EXPECT_NEAR(Seen().cy, 320 + cam.closeUpHeight, 1e-3f);

    // Both again: backdrop away, the gentle speeds back.
    cam.ShowAll();
    EXPECT_FALSE(backdrop_->activeSelf());
    EXPECT_TRUE(cam.showAllTarget);
    EXPECT_EQ(lerpZoom(cam), c.all.lerpZoom);
    EXPECT_EQ(cam.lerpDistanceSpd, c.all.lerpDistance);
    Settle();
    EXPECT_NEAR(Seen().cx, -50, 1e-3f);

    // The end of the fight frames the player, then the bot, without the backdrop.
    for (engine::Transform* winner : {player, bot}) {
      if (winner == player) {
        cam.ShowEndGameP1();
      } else {
        cam.ShowEndGameP2();
      }
      EXPECT_FALSE(backdrop_->activeSelf());
      EXPECT_EQ(cam.cacheTarget.Get(), winner);
      EXPECT_EQ(lerpZoom(cam), c.endGame.lerpZoom);
      EXPECT_EQ(cam.lerpDistanceSpd, c.endGame.lerpDistance);
      Settle();
      EXPECT_NEAR(zoom(), c.endGame.zoom, 1e-3f);
      EXPECT_NEAR(Seen().cx, winner->position().x, 1e-3f);
      EXPECT_NEAR(Seen().cy, winner->position().y + cam.closeUpHeight, 1e-3f);
    }
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

TEST_F(CameraFramingTest, TheCameraKeepsFramingWhileTheBattleIsPaused) {
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    SCOPED_TRACE(Name(kind));
    stage_ = nullptr;
    SetZoom(220, 330);
    CameraControl& cam = Camera(kind);
    engine::Transform* player = Fighter("P1", -100, 20);
    cam.SetCameraTarget(player, Fighter("P2", 100, 20));
    Settle();
    BattlePauseEvent().Invoke(true);
    player->SetPosition({-60, 20, 0});
    Settle();
    EXPECT_NEAR(Seen().cx, 20, 1e-3f);
    BattlePauseEvent().Invoke(false);
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

TEST_F(CameraFramingTest, ShakesReachTheCameraBelowTheRig) {
  for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
    SCOPED_TRACE(Name(kind));
    stage_ = nullptr;
    SetZoom(220, 330);
    CameraControl& cam = Camera(kind);
    cam.SetCameraTarget(Fighter("P1", -100, 20), Fighter("P2", 100, 20));
    CameraShake& shake = *cam.shake;
    cam.ShakeNormal();
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.3f);
    EXPECT_FLOAT_EQ(shake.shakeAmount, shake.maxShakeAmount);
    cam.ShakeShort();
    EXPECT_FLOAT_EQ(shake.shakeDuration, 0.15f);
    EXPECT_FLOAT_EQ(shake.shakeAmount, shake.maxShakeAmount / 2);
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage_->gameObject());
    Tick();
  }
}

// The shipped stages, each with both controllers, fighters placed at pairs of points of the
// movement box (their bodies inside it, as the movement controller keeps them).
class CameraFramingShippedTest : public CameraFramingTest {
 protected:
  static constexpr float kBodyHalfWidth = 20, kBodyTop = 90;

  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    engine::RegisterEngineComponents();
    RegisterBattleComponents();
  }

  static std::vector<std::string> Stages() {
    std::vector<std::string> names;
    const engine::Json* table = engine::Resources::LoadJson("DataTable/ConfigBattleMap");
    if (table == nullptr) return names;
    for (const engine::Json& record : table->at("records"))
      names.push_back(record.at("prefab").get<std::string>());
    return names;
  }

  // Runs `check(view, player, bot)` on settled views of `pairs` random placements.
  template <typename Check>
  void ForPlacements(const std::string& prefab, Kind kind, int pairs, Check check) {
    engine::GameObject* stage = engine::Instantiate(engine::Resources::Load<engine::Prefab>("Map/" + prefab));
    ASSERT_NE(stage, nullptr);
    stage_ = stage->GetComponent<MapInfo>();
    CameraControl& cam = Camera(kind);
    const MapInfo& m = *stage_;
    engine::Transform* player = Fighter("P1", 0, m.limitMoveBottom);
    engine::Transform* bot = Fighter("P2", 0, m.limitMoveBottom);
    cam.SetCameraTarget(player, bot);
    const float left = m.limitMoveleft + kBodyHalfWidth, right = m.limitMoveRight - kBodyHalfWidth;
    const float low = m.limitMoveBottom, high = m.limitMoveTop - kBodyTop;
    std::vector<engine::Vector2> points;
    // The box's corners, edge middles and centre, each against each...
    for (float px : {left, (left + right) / 2, right}) {
      for (float py : {low, (low + high) / 2, high})
        points.push_back({px, py});
    }
    std::vector<std::pair<engine::Vector2, engine::Vector2>> placements;
    for (const engine::Vector2& a : points) {
      for (const engine::Vector2& b : points)
        placements.push_back({a, b});
    }
    // ...then seeded random pairs; every fourth on the floor, where most of a fight happens.
    std::mt19937 rng(static_cast<unsigned>(std::hash<std::string>{}(prefab)) + static_cast<unsigned>(kind));
    std::uniform_real_distribution<float> x(left, right);
    std::uniform_real_distribution<float> y(low, high);
    for (int i = 0; i < pairs; ++i) {
      const bool floor = i % 4 == 0;
      placements.push_back({{x(rng), floor ? low : y(rng)}, {x(rng), floor ? low : y(rng)}});
    }
    for (const auto& [a, b] : placements) {
      player->SetPosition({a.x, a.y, 0});
      bot->SetPosition({b.x, b.y, 0});
      Settle();
      check(Seen(), player->position(), bot->position());
    }
    engine::Object::Destroy(rig_);
    engine::Object::Destroy(stage);
    Tick();
  }
};

TEST_F(CameraFramingShippedTest, TheViewNeverLeavesTheCameraBox) {
  for (const std::string& prefab : Stages()) {
    for (Kind kind : {Kind::Orthographic, Kind::Perspective}) {
      SCOPED_TRACE(prefab + ", " + Name(kind));
      // The perspective camera measures its width 10 short of what it shows on each side.
      const float sideSlack = kind == Kind::Perspective ? 10.01f : 0.01f;
      ForPlacements(prefab, kind, 60, [&](const View& v, engine::Vector3 p, engine::Vector3 n) {
        const MapInfo& m = Stage();
        ASSERT_LE(2 * v.h, m.cameraLimitTop - m.cameraLimitBottom);
        ASSERT_LE(2 * v.w, m.cameraLimitRight - m.cameraLimitLeft);
        EXPECT_GE(v.bottom(), m.cameraLimitBottom - 0.01f) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        EXPECT_LE(v.top(), m.cameraLimitTop + 0.01f) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        EXPECT_GE(v.left(), m.cameraLimitLeft - sideSlack) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        EXPECT_LE(v.right(), m.cameraLimitRight + sideSlack)
            << p.x << "," << p.y << " / " << n.x << "," << n.y;
      });
    }
  }
}

// Anywhere in the movement box both fighters stay in view top to bottom, and side to side too
// whenever they are close enough for the widest view to hold them with its side paddings.
TEST_F(CameraFramingShippedTest, BothFightersStayInViewWheneverTheWidestViewHoldsThem) {
  for (const std::string& prefab : Stages()) {
    const engine::GameObject* probe =
        engine::Instantiate(engine::Resources::Load<engine::Prefab>("Map/" + prefab));
    ASSERT_NE(probe, nullptr);
    const Kind kind = probe->GetComponent<MapInfo>()->cameraType == CAMARE_TYPE::ORTHOGRAPHIC
                          ? Kind::Orthographic
                          : Kind::Perspective;
    engine::Object::Destroy(const_cast<engine::GameObject*>(probe));
    Tick();
    SCOPED_TRACE(prefab + ", " + Name(kind));
    int sideBySide = 0;
    ForPlacements(prefab, kind, 120, [&](const View& v, engine::Vector3 p, engine::Vector3 n) {
      const MapInfo& m = Stage();
      const float widest =
          kind == Kind::Orthographic
              ? m.zoomOutOrthographicSize * kAspect
              : (2 * m.cameraDepth * std::tan(glm::radians(m.zoomOutFov) / 2) * kAspect - 20) / 2;
      const bool fitsSideways = std::abs(p.x - n.x) / 2 <= widest - 50;
      for (const engine::Vector3& f : {p, n}) {
        EXPECT_GE(f.y, v.bottom()) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        EXPECT_LE(f.y + kBodyTop, v.top()) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        if (!fitsSideways) continue;
        ++sideBySide;
        EXPECT_GE(f.x - kBodyHalfWidth, v.left()) << p.x << "," << p.y << " / " << n.x << "," << n.y;
        EXPECT_LE(f.x + kBodyHalfWidth, v.right()) << p.x << "," << p.y << " / " << n.x << "," << n.y;
      }
    });
    EXPECT_GT(sideBySide, 100);
  }
}

// The real battle picks the controller by the stage and forwards the fighters' close-ups to it.
class CameraFramingBattleTest : public ::testing::Test {
 protected:
  void Boot(int map) {
    game_boot::PrepareContent(VALDROME_CONTENT_DIR);
    MatchOptions match;
    match.map = map;
    std::string error;
    ASSERT_TRUE(game_boot::BootBattle(engine, match, game_boot::Sheets::OnDemand, error)) << error;
    for (int frame = 0; frame < 60 * 8 && !InGameManager::I()->fightStarted(); ++frame)
      engine.Tick(game_boot::kFixedDt);
    ASSERT_TRUE(InGameManager::I()->fightStarted());
  }
  void TearDown() override { game_boot::ForgetGameWide(); }
  void CheckCamera();
  engine::Engine engine;
};

// The battle builds the camera of the stage it fights on; a fighter's close-up reaches it.
void CameraFramingBattleTest::CheckCamera() {
  InGameManager* manager = InGameManager::I();
  CameraControl* cam = manager->camControl;
  ASSERT_NE(cam, nullptr);
  const bool orthographic = manager->currentMap->cameraType == CAMARE_TYPE::ORTHOGRAPHIC;
  EXPECT_EQ(dynamic_cast<OrthographicCameraControl*>(cam) != nullptr, orthographic);
  EXPECT_EQ(dynamic_cast<PerspectiveCameraControl*>(cam) != nullptr, !orthographic);
  EXPECT_TRUE(cam->isInitDone);
  EXPECT_EQ(cam->mainCamera->orthographic, orthographic);

  engine::Transform* bot = manager->npcP2->transform();
  BattleHost& host = *manager;
  host.ShowTarget(bot, -8);
  EXPECT_EQ(cam->cacheTarget.Get(), bot);
  ASSERT_NE(cam->skillActiveFx.Get(), nullptr);
  EXPECT_TRUE(cam->skillActiveFx->gameObject()->activeSelf());
  host.ShowAll();
  EXPECT_TRUE(cam->showAllTarget);
  EXPECT_FALSE(cam->skillActiveFx->gameObject()->activeSelf());
}

TEST_F(CameraFramingBattleTest, APerspectiveStageGetsThePerspectiveCamera) {
  Boot(1);
  ASSERT_EQ(InGameManager::I()->currentMap->cameraType, CAMARE_TYPE::PERSPECTIVE);
  CheckCamera();
}

TEST_F(CameraFramingBattleTest, AnOrthographicStageGetsTheOrthographicCamera) {
  Boot(2);
  ASSERT_EQ(InGameManager::I()->currentMap->cameraType, CAMARE_TYPE::ORTHOGRAPHIC);
  CheckCamera();
}

}  // namespace
