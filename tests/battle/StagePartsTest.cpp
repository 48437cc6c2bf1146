// The stage's moving parts: a strip of sprites scrolling endlessly without gaps, props drifting
// and wrapping, a scrolling texture; all of them keep going while the battle is paused.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleComponents.h"
#include "battle/stage/Parallax.h"
#include "battle/stage/ParallaxSpr.h"
#include "battle/stage/StageObjectMove.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"
#include "fighters/BattlePause.h"

namespace {

// One frame of a 60 Hz clock. Speeds below are multiples of 60 units a second, so 60 moves one
// unit a frame and 120 moves two.
constexpr float kFrame = 1.0f / 60;

// GoogleTest builds a new fixture for each test, so each starts with its own Engine. Cases looped
// inside one test share that engine, so they destroy their objects before the next case.
class StagePartsTest : public ::testing::Test {
 protected:
  // One frame has already run before each test body starts, so game time is slightly ahead of the
  // frames a test counts itself.
  void SetUp() override { engine.Tick(kFrame); }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(kFrame);
  }

  // A strip of `count` sprites `width` apart starting at `x0`, the first one at its head.
  ParallaxSpr& Strip(Direction direction, int count, float width, float x0, float endPoint, float speed) {
    // The returned reference belongs to a component on this object, so it must not be used once
    // the strip's object is destroyed.
    engine::GameObject* holder = engine::GameObject::Create("STRIP");
    auto& strip = *holder->AddComponent<ParallaxSpr>();
    strip.direction = direction;
    strip.sprWidth = width;
    strip.endPoint = endPoint;
    strip.speed = speed;
    // The sprites trail behind the head, opposite to the movement. With width 100 and x0 0, a
    // strip moving right is laid out at 0, -100, -200, while LEFT and the directions that don't
    // scroll get 0, 100, 200.
    const float sign = direction == Direction::RIGHT ? -1.0f : 1.0f;
    for (int i = 0; i < count; ++i) {
      engine::Transform* t =
          engine::GameObject::Create("SPR_" + std::to_string(i), holder->transform())->transform();
      // The height of 7 is arbitrary but not zero, so a test can tell that scrolling leaves y
      // alone.
      t->SetLocalPosition({x0 + sign * width * static_cast<float>(i), 7, 0});
      strip.sprList.push_back(t);
    }
    return strip;
  }

  engine::Engine engine;
};

TEST_F(StagePartsTest, AStripOfThreeStaysContiguousWhileItsHeadChanges) {
  struct Case {
    const char* what;
    Direction direction;
    float x0, endPoint;
  };
  const Case cases[] = {
      {"to the left", Direction::LEFT, 0, -150},
      {"to the right", Direction::RIGHT, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // 120 units a second: 2 a frame, so the head passes its end point every 50 frames.
    ParallaxSpr& strip = Strip(c.direction, 3, 100, c.x0, c.endPoint, 120);
    const float sign = c.direction == Direction::LEFT ? 1.0f : -1.0f;
    int heads = 0;
    int head = strip.startIndex;
    // Moving left from 0 at 2 a frame, the first head needs about 75 frames to reach -150. The
    // next one is then at -50 and needs 50 more. Changes near frames 75, 125, 175 and so on up to
    // 375 give the seven expected after the loop.
    for (int frame = 0; frame < 400; ++frame) {
      Tick();
      // The head may advance by only one sprite at a time and wraps round the list: 0, 1, 2, 0.
      // Skipping a sprite in a single frame fails the check.
      if (strip.startIndex != head) {
        EXPECT_EQ(strip.startIndex, (head + 1) % 3) << "frame " << frame;
        head = strip.startIndex;
        ++heads;
      }
      // Read after the head has been updated, so on a frame where it changes, the new head is the
      // one measured. An overshoot of one frame's step, 2 units, is allowed.
      const float headX = strip.sprList[static_cast<std::size_t>(head)]->localPosition().x;
      // The head never runs past the end point, and the others line up behind it, 100 apart.
      EXPECT_LE(sign * (c.endPoint - headX), 2 + 1e-3f) << "frame " << frame;
      for (int i = 1; i < 3; ++i) {
        // Walks the list as a ring: with head 2 the order is 2, 0, 1, and moving left they must
        // stand at headX, headX + 100 and headX + 200.
        const engine::Transform* t = strip.sprList[static_cast<std::size_t>((head + i) % 3)].Get();
        EXPECT_NEAR(t->localPosition().x, headX + sign * 100 * static_cast<float>(i), 1e-3f)
            << "frame " << frame;
        EXPECT_EQ(t->localPosition().y, 7);
      }
    }
    EXPECT_GE(heads, 7);
    engine::Object::Destroy(strip.gameObject());
    Tick();
  }
}

// Only LEFT and RIGHT scroll; vertical, diagonal and NONE must leave x untouched. At speed 120 a
// moving strip would have shifted 60 units in these 30 frames.
TEST_F(StagePartsTest, OtherDirectionsKeepAStripAndAPropStill) {
  for (Direction d :
       {Direction::NONE, Direction::UP, Direction::DOWN, Direction::LEFT_UP, Direction::RIGHT_DOWN}) {
    SCOPED_TRACE(static_cast<int>(d));
    ParallaxSpr& strip = Strip(d, 3, 100, 0, -150, 120);
    auto& prop = *engine::GameObject::Create("PROP")->AddComponent<StageObjectMove>();
    prop.moveDirection = d;
    prop.startPosition = 0;
    prop.endPosition = -100;
    Tick(30);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(strip.sprList[static_cast<std::size_t>(i)]->localPosition().x,
                100.0f * static_cast<float>(i));
    EXPECT_EQ(prop.transform()->localPosition().x, 0);
    engine::Object::Destroy(strip.gameObject());
    engine::Object::Destroy(prop.gameObject());
    Tick();
  }
}

TEST_F(StagePartsTest, APropDriftsToItsEndAndJumpsBackToItsStart) {
  // One unit a frame. The frame after the prop passes its end it is back at the start.
  struct Case {
    const char* what;
    Direction direction;
    float from, start, end;
    int frames;
    float expected;
  };
  // The ends lie on half units so that rounding in the summed steps can't decide whether the end
  // was passed. Going left from 10, frame 10 reaches 0, which is past 0.5; frame 11 only jumps
  // back to 10, and three more steps give 7 at frame 14. A prop placed beyond its end jumps on its
  // first frame, without moving first.
  const Case cases[] = {
      {"left, on its way", Direction::LEFT, 10, 10, 0.5f, 4, 6},
      {"left, past the end", Direction::LEFT, 10, 10, 0.5f, 10, 0},
      {"left, back at the start", Direction::LEFT, 10, 10, 0.5f, 11, 10},
      {"left, round again", Direction::LEFT, 10, 10, 0.5f, 14, 7},
      {"left, placed beyond the end", Direction::LEFT, -5, 10, 0.5f, 1, 10},
      {"right, on its way", Direction::RIGHT, -3, -3, 2.5f, 2, -1},
      {"right, past the end", Direction::RIGHT, -3, -3, 2.5f, 6, 3},
      {"right, back at the start", Direction::RIGHT, -3, -3, 2.5f, 7, -3},
      {"right, placed beyond the end", Direction::RIGHT, 50, -3, 2.5f, 1, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    engine::GameObject* go = engine::GameObject::Create("PROP");
    go->transform()->SetLocalPosition({c.from, 40, 0});
    auto& prop = *go->AddComponent<StageObjectMove>();
    prop.moveDirection = c.direction;
    prop.moveSpeed = 60;
    prop.startPosition = c.start;
    prop.endPosition = c.end;
    Tick(c.frames);
    EXPECT_NEAR(go->transform()->localPosition().x, c.expected, 1e-3f);
    EXPECT_EQ(go->transform()->localPosition().y, 40);
    engine::Object::Destroy(go);
    Tick();
  }
}

TEST_F(StagePartsTest, AScrollingLayerShiftsItsPictureWithTheGameClock) {
  engine::GameObject* go = engine::GameObject::Create("CLOUDS");
  auto& sprite = *go->AddComponent<engine::SpriteRenderer>();
  auto& layer = *go->AddComponent<Parallax>();
  layer.speed = 0.25f;
  Tick(120);
  // A quarter of the picture's width per second of game time.
  EXPECT_NEAR(layer.offset.x, engine::Time::time() * 0.25f, 0.25f * kFrame + 1e-4f);
  // Two seconds at 0.25 give about 0.5. This lower bound keeps the comparison above from passing
  // with a clock and an offset that both stand at zero.
  EXPECT_GT(layer.offset.x, 0.25f * 2 - 0.01f);
  // Nothing here assigns the layer's renderer, so this also shows that it finds the SpriteRenderer
  // on its own object.
  EXPECT_EQ(sprite.textureOffset, layer.offset);
  EXPECT_EQ(go->transform()->localPosition(), engine::Vector3(0, 0, 0));
}

TEST_F(StagePartsTest, TheStageKeepsMovingWhileTheBattleIsPaused) {
  ParallaxSpr& strip = Strip(Direction::LEFT, 3, 100, 0, -150, 60);
  auto& prop = *engine::GameObject::Create("PROP")->AddComponent<StageObjectMove>();
  prop.moveDirection = Direction::RIGHT;
  prop.moveSpeed = 60;
  // The end is far out of reach, as is the strip's, so 30 frames at one unit each give plain
  // distances with no wrap.
  prop.startPosition = 0;
  prop.endPosition = 1000;
  auto& layer = *engine::GameObject::Create("LAYER")->AddComponent<Parallax>();
  BattlePauseEvent().Invoke(true);
  // The layer keeps its default speed, so the test only asks that the offset grows from this
  // value.
  const float offset = layer.offset.x;
  Tick(30);
  EXPECT_NEAR(strip.sprList[0]->localPosition().x, -30, 1e-3f);
  EXPECT_NEAR(prop.transform()->localPosition().x, 30, 1e-3f);
  EXPECT_GT(layer.offset.x, offset);
  // EXPECT failures don't leave the test, so the pause is lifted even when a check above fails.
  BattlePauseEvent().Invoke(false);
}

TEST_F(StagePartsTest, StageTemplatesWireTheirParts) {
  // The template names its components by string, so their types are registered before it is
  // instantiated.
  engine::RegisterEngineComponents();
  RegisterBattleComponents();
  // Emptied first so that the error count below covers only this template.
  engine::Log::Clear();
  // The sprList paths start from the template's root, not from SEA itself: "SEA/A" is the child A
  // of SEA.
  const auto prefab = engine::Prefab::FromJson(engine::Json::parse(R"({
    "name": "Stage",
    "children": [
      {"name": "SEA", "components": [{"type": "ParallaxSpr", "direction": "RIGHT", "startIndex": 1,
        "endPoint": 900, "speed": 20, "sprWidth": 500, "sprList": ["SEA/A", "SEA/B"]}],
       "children": [{"name": "A"}, {"name": "B"}]},
      {"name": "HAZE", "components": [{"type": "SpriteRenderer"}, {"type": "Parallax", "speed": 0.02,
        "offset": [0, 0.5]}]},
      {"name": "CLOUD", "components": [{"type": "StageObjectMove", "moveDirection": "LEFT", "moveSpeed": 9,
        "startPosition": 1200, "endPosition": -1200}]}
    ]})"),
                                               "test");
  engine::GameObject* stage = engine::Instantiate(prefab.get());
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  const auto* sea = stage->transform()->Find("SEA")->gameObject()->GetComponent<ParallaxSpr>();
  ASSERT_NE(sea, nullptr);
  EXPECT_EQ(sea->direction, Direction::RIGHT);
  EXPECT_EQ(sea->startIndex, 1);
  EXPECT_EQ(sea->endPoint, 900);
  EXPECT_EQ(sea->speed, 20);
  EXPECT_EQ(sea->sprWidth, 500);
  ASSERT_EQ(sea->sprList.size(), 2u);
  EXPECT_EQ(sea->sprList[0].Get(), stage->transform()->Find("SEA/A"));
  EXPECT_EQ(sea->sprList[1].Get(), stage->transform()->Find("SEA/B"));
  const engine::GameObject* haze = stage->transform()->Find("HAZE")->gameObject();
  const auto* layer = haze->GetComponent<Parallax>();
  EXPECT_EQ(layer->speed, 0.02f);
  // No frame runs after Instantiate, so the offset is still exactly the loaded one, and the
  // references checked here must already be wired by then.
  EXPECT_EQ(layer->offset, engine::Vector2(0, 0.5f));
  // The template gives no renderer for the layer; it must be the one on the same object.
  EXPECT_EQ(layer->renderer.Get(), haze->GetComponent<engine::SpriteRenderer>());
  const auto* cloud = stage->transform()->Find("CLOUD")->gameObject()->GetComponent<StageObjectMove>();
  EXPECT_EQ(cloud->moveDirection, Direction::LEFT);
  EXPECT_EQ(cloud->moveSpeed, 9);
  EXPECT_EQ(cloud->startPosition, 1200);
  EXPECT_EQ(cloud->endPosition, -1200);
  EXPECT_EQ(cloud->_trans.Get(), cloud->transform());
}

}  // namespace
