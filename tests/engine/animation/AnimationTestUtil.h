/*
 * Builds the small world in which an Animator can be watched from outside. The fixture registers
 * the recorder's methods under their event names, points resource loading at the test content and
 * clears the log before a test body runs. A test then builds a puppet around a controller and
 * ticks the engine frame by frame. What the animation does shows up as recorded calls, transform
 * values, the attack box's active flag and the fake sprite's fields.
 */
#pragma once
// Shared pieces of the animation tests: an event recorder, a fake sprite, a small puppet.

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatedSpriteTarget.h"
#include "engine/animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace animtest {

using namespace engine;

struct Call {
  std::int64_t frame;
  std::string function;
  std::string argument;
  friend bool operator==(const Call&, const Call&) = default;
};

// Records every event it receives with the frame it came on.
class EventRecorder : public Behaviour {
 public:
  std::vector<Call> calls;
  void SetHitDataIndex(int index) { Record("SetHitDataIndex", std::to_string(index)); }
  // std::to_string writes a float with six decimals, so a power of 0.5 is recorded as "0.500000"
  // and expectations must spell it that way.
  void SetPower(float power) { Record("SetPower", std::to_string(power)); }
  void OnTestEvent(const std::string& text) { Record("OnTestEvent", text); }
  void Footstep() { Record("Footstep", ""); }
  std::vector<std::int64_t> FramesOf(std::string_view function) const {
    std::vector<std::int64_t> out;
    for (const Call& c : calls) {
      if (c.function == function) out.push_back(c.frame);
    }
    return out;
  }

 private:
  void Record(const char* function, std::string argument) {
    calls.push_back({Time::frameCount(), function, std::move(argument)});
  }
};

class FakeSprite : public Component, public AnimatedSpriteTarget {
 public:
  std::string spriteName = "rest";
  Color color = Color::White();
  // Counts calls rather than changes, so a test can tell whether the same sprite is being set
  // again frame after frame.
  int spriteSets = 0;
  void SetSpriteByName(std::string_view name) override {
    spriteName = std::string(name);
    ++spriteSets;
  }
  std::string GetSpriteName() const override { return spriteName; }
  void SetColor(const Color& c) override { color = c; }
  Color GetColor() const override { return color; }
};

inline void RegisterTestReceivers() {
  AnimationEvents::Register("SetHitDataIndex", &EventRecorder::SetHitDataIndex);
  AnimationEvents::Register("SetPower", &EventRecorder::SetPower);
  AnimationEvents::Register("OnTestEvent", &EventRecorder::OnTestEvent);
  AnimationEvents::Register("Footstep", &EventRecorder::Footstep);
}

// Fighter → BODY → {ArmR, AtkBox (inactive), Head (FakeSprite)}, with an Animator and a recorder.
struct Puppet {
  // The struct has no destructor and destroys none of these objects; once an object is destroyed,
  // its pointer here must not be used.
  GameObject* root = nullptr;
  Transform* arm = nullptr;
  GameObject* attackBox = nullptr;
  FakeSprite* head = nullptr;
  Animator* animator = nullptr;
  EventRecorder* recorder = nullptr;

  explicit Puppet(const AnimatorController* controller) {
    root = GameObject::Create("Fighter");
    GameObject* body = GameObject::Create("BODY", root->transform());
    arm = GameObject::Create("ArmR", body->transform())->transform();
    attackBox = GameObject::Create("AtkBox", body->transform());
    // Starts inactive, so a test that later finds it active knows the animation switched it on.
    attackBox->SetActive(false);
    head = GameObject::Create("Head", body->transform())->AddComponent<FakeSprite>();
    recorder = root->AddComponent<EventRecorder>();
    animator = root->AddComponent<Animator>();
    // Comes last, when the children named in the clips' paths and the sprite component already
    // exist for the animator to find.
    animator->SetRuntimeAnimatorController(controller);
  }
};

class AnimationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestReceivers();
    Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    Log::Clear();
  }
  void Run(int frames, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i)
      engine.Tick(dt);
  }
  const AnimatorController* Fighter() {
    const auto* c = Resources::Load<AnimatorController>("Animator/TestFighter");
    // A fatal ASSERT cannot be used in a function that returns a value, so a failed load is
    // reported here and null is still returned.
    EXPECT_NE(c, nullptr) << "fixture controller failed to load";
    return c;
  }
  Engine engine;
};

}  // namespace animtest
