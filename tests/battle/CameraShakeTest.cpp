// The camera's shake: how long and how strong, that a new shake starts over, that it jolts only
// within its strength and comes back to rest exactly, and that it waits while time stands still.

#include <gtest/gtest.h>

#include <cmath>

#include "battle/CameraShake.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {

constexpr float kFrame = 1.0f / 60;
const engine::Vector3 kRest{3, -2, 0};

class CameraShakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* go = engine::GameObject::Create("MAIN_CAMERA");
    go->transform()->SetLocalPosition(kRest);
    shake = go->AddComponent<CameraShake>();
    shake->maxShakeAmount = 4;
    cam = go->transform();
    engine.Tick(kFrame);
  }
  void TearDown() override { engine::Time::SetTimeScale(1); }

  bool AtRest() const { return cam->localPosition() == kRest && cam->localEulerZ() == 0; }
  // Frames of game time until the camera is back at rest.
  int FramesShaking(int limit = 120) {
    for (int i = 0; i < limit; ++i) {
      engine.Tick(kFrame);
      if (AtRest()) return i;
    }
    return limit;
  }

  engine::Engine engine;
  CameraShake* shake = nullptr;
  engine::Transform* cam = nullptr;
};

TEST_F(CameraShakeTest, StrongAndLightShakesLastAndWeighAsTheyShould) {
  struct Case {
    const char* what;
    void (*start)(CameraShake&);
    float duration, amount;
  };
  const Case cases[] = {
      {"strong", [](CameraShake& s) { s.Shake(); }, 0.3f, 4},
      {"light", [](CameraShake& s) { s.ShakeShort(); }, 0.15f, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.start(*shake);
    EXPECT_FLOAT_EQ(shake->shakeDuration, c.duration);
    EXPECT_FLOAT_EQ(shake->shakeAmount, c.amount);
    const int frames = FramesShaking();
    EXPECT_NEAR(frames * kFrame, c.duration, kFrame + 1e-4f);
  }
}

TEST_F(CameraShakeTest, ASecondShakeStartsOverAtFullStrength) {
  shake->Shake();
  for (int i = 0; i < 12; ++i)
    engine.Tick(kFrame);  // 0.2 s
  EXPECT_LT(shake->shakeAmount, shake->maxShakeAmount);
  shake->Shake();
  EXPECT_FLOAT_EQ(shake->shakeAmount, shake->maxShakeAmount);
  // 0.2 s of the first and the whole 0.3 s of the second: one shake of 0.5 s.
  const int frames = 12 + FramesShaking();
  EXPECT_NEAR(frames * kFrame, 0.5f, kFrame + 1e-4f);
}

TEST_F(CameraShakeTest, EachJoltStaysWithinTheStrengthAndFades) {
  shake->Shake();
  float previous = shake->shakeAmount;
  while (shake->shakeDuration > 0) {
    const float amount = shake->shakeAmount;
    engine.Tick(kFrame);
    EXPECT_LE(glm::length(cam->localPosition() - kRest), amount + 1e-4f);
    const float roll = cam->localEulerZ();
    EXPECT_GE(roll, -1e-3f);
    EXPECT_LE(roll, amount + 1e-3f);
    EXPECT_NEAR(shake->shakeAmount, previous - 2 * kFrame, 1e-4f);
    previous = shake->shakeAmount;
  }
  engine.Tick(kFrame);
  EXPECT_TRUE(AtRest());
  EXPECT_EQ(shake->shakeDuration, 0);
}

TEST_F(CameraShakeTest, AStandingClockHoldsTheShake) {
  shake->Shake();
  engine.Tick(kFrame);
  const engine::Vector3 jolted = cam->localPosition();
  const float left = shake->shakeDuration;
  engine::Time::SetTimeScale(0);
  for (int i = 0; i < 30; ++i)
    engine.Tick(kFrame);
  EXPECT_EQ(cam->localPosition(), jolted);
  EXPECT_EQ(shake->shakeDuration, left);
  engine::Time::SetTimeScale(1);
  EXPECT_NEAR(FramesShaking() * kFrame, left, kFrame + 1e-4f);
}

}  // namespace
