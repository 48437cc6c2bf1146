/*
 * Checks Animator playback by ticking in steps of 1/60 s and comparing events, poses and times
 * with values worked out by hand. The tests share the TestFighter controller, whose Walk state is
 * the default and whose Punch clip lasts 0.5 s. They go from event timing, looping and restarts
 * through speed, missing controllers and pose tracks to state changes and destruction from inside
 * an event. The last two build a clip from inline JSON and load the animator through a prefab.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "AnimationTestUtil.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Prefab.h"

using namespace engine;
using animtest::AnimationTest;
using animtest::Call;
using animtest::Puppet;

namespace {

// At 60 fps the n-th Update after Play brings the state to n/60 s.
TEST_F(AnimationTest, EventsAndTogglesFireOnTheFrameTheirTimeIsReached) {
  Puppet p(Fighter());
  p.animator->Play("Punch");
  std::vector<int> activeFrames;
  for (int frame = 1; frame <= 40; ++frame) {
    Run(1);
    // Read after the tick, so a frame is listed when the box is on at its end: frame 6 reaches 0.1
    // s and is in, frame 15 reaches 0.25 s and is out.
    if (p.attackBox->activeSelf()) activeFrames.push_back(frame);
  }
  const std::vector<Call> expected = {
      {1, "OnTestEvent", "start"},   // t = 0
      {3, "SetHitDataIndex", "1"},   // t = 0.05
      {6, "SetHitDataIndex", "2"},   // t = 0.1
      {15, "SetPower", "0.500000"},  // t = 0.25
      {30, "OnTestEvent", "end"},    // t = 0.5, the clip's end
  };
  EXPECT_EQ(p.recorder->calls, expected);  // the default state never ran, so no Footstep
  std::vector<int> expectedActive;
  for (int f = 6; f < 15; ++f)
    expectedActive.push_back(f);  // on at 0.1 s, off at 0.25 s
  EXPECT_EQ(activeFrames, expectedActive);
}

TEST_F(AnimationTest, LoopingStatesFireEveryLoopAtTheirSpeed) {
  struct Case {
    const char* state;
    int frames;
    std::vector<std::int64_t> footsteps;
  };
  // An event fires on the first frame at or past its time. FastWalk needs 0.125 s between
  // footsteps, which is 7.5 frames, so they land on 8, 15, 23 (22.5 rounded up) and 30.
  const Case cases[] = {
      {"Walk", 61, {1, 15, 30, 45, 60}},     // footsteps at 0 and 0.25 of a 0.5 s loop
      {"FastWalk", 31, {1, 8, 15, 23, 30}},  // the same clip at state speed 2
  };
  for (const Case& c : cases) {
    // A new engine for each case: both expected lists begin at frame 1, so the frame count has to
    // start afresh.
    Engine local;
    Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    Puppet p(Resources::Load<AnimatorController>("Animator/TestFighter"));
    p.animator->Play(c.state);
    for (int i = 0; i < c.frames; ++i)
      local.Tick(1.0f / 60.0f);
    EXPECT_EQ(p.recorder->FramesOf("Footstep"), c.footsteps) << c.state;
  }
}

TEST_F(AnimationTest, OneLongFrameFiresEveryLoopItCrosses) {
  Puppet p(Fighter());
  p.animator->speed = 78;  // 1.3 s of the 0.5 s loop per frame
  Run(1);
  EXPECT_EQ(p.recorder->FramesOf("Footstep").size(), 6u);  // 0, .25, .5, .75, 1, 1.25
  Run(1);
  EXPECT_EQ(p.recorder->FramesOf("Footstep").size(), 11u);  // 1.5 … 2.5
  // Normalized time counts whole loops instead of wrapping: two frames of 1.3 s make 2.6 s, and
  // 2.6 / 0.5 = 5.2.
  EXPECT_NEAR(p.animator->normalizedTime(), 5.2f, 1e-4);
}

TEST_F(AnimationTest, LoopOverrideWrapsTheEndEventIntoTheNextStart) {
  Puppet p(Fighter());
  p.animator->Play("PunchLoop");
  Run(45);
  EXPECT_NEAR(p.animator->normalizedTime(), 1.5f, 1e-4);
  // Guards the iterators below, which would run past the end of a shorter list.
  ASSERT_GE(p.recorder->calls.size(), 6u);
  // The first pass logs start, two hit indices and the power, so the end event sits at index 4 and
  // the next loop's start at index 5, both on frame 30.
  const std::vector<Call> wrap = {p.recorder->calls.begin() + 4, p.recorder->calls.begin() + 6};
  const std::vector<Call> expected = {{30, "OnTestEvent", "end"}, {30, "OnTestEvent", "start"}};
  EXPECT_EQ(wrap, expected);
  EXPECT_EQ(p.recorder->FramesOf("SetHitDataIndex"), (std::vector<std::int64_t>{3, 6, 33, 36}));
}

TEST_F(AnimationTest, PlayingTheCurrentStateKeepsItRunning) {
  Puppet p(Fighter());
  const int punch = Animator::StringToHash("Punch");
  p.animator->Play(punch);
  Run(10);
  // Without a time argument, playing the state that is already running changes nothing, whether it
  // is named by string or by hash.
  p.animator->Play("Punch");
  p.animator->Play(punch);
  EXPECT_NEAR(p.animator->stateTime(), 10.0f / 60.0f, 1e-5);
  Run(1);
  // A restart would have logged "start" a second time on frame 11.
  EXPECT_EQ(p.recorder->FramesOf("OnTestEvent"), std::vector<std::int64_t>{1});
  EXPECT_EQ(p.recorder->FramesOf("SetHitDataIndex"), (std::vector<std::int64_t>{3, 6}));
}

TEST_F(AnimationTest, AnotherStateOrAnExplicitTimeRestartsAtThatTime) {
  Puppet p(Fighter());
  Run(10);  // the default state, Walk
  EXPECT_TRUE(p.animator->IsPlaying("Walk"));
  p.animator->Play("Punch");
  EXPECT_EQ(p.animator->GetCurrentStateHash(), Animator::StringToHash("Punch"));
  EXPECT_FLOAT_EQ(p.animator->normalizedTime(), 0.0f);
  Run(1);
  // Ten frames went to Walk, so the first frame of Punch is the eleventh, and its event at time 0
  // fires there.
  EXPECT_EQ(p.recorder->FramesOf("OnTestEvent"), std::vector<std::int64_t>{11});

  Run(5);
  p.animator->Play(Animator::StringToHash("Punch"), 0.0f);  // same state, forced restart
  EXPECT_FLOAT_EQ(p.animator->stateTime(), 0.0f);
  Run(1);
  EXPECT_EQ(p.recorder->FramesOf("OnTestEvent"), (std::vector<std::int64_t>{11, 17}));

  // The second argument is a fraction of the clip: 0.5 of 0.5 s is 0.25 s. The event lying exactly
  // on the starting time still fires, on frame 18.
  p.animator->Play(Animator::StringToHash("Punch"), 0.5f);  // from 0.25 s: only events from there on
  Run(1);
  EXPECT_EQ(p.recorder->calls.back(), (Call{18, "SetPower", "0.500000"}));
}

TEST_F(AnimationTest, SpeedZeroFreezesTimePoseAndEvents) {
  Puppet p(Fighter());
  p.animator->Play("Punch");
  // Four frames stop at about 0.067 s, between the hit index at 0.05 s and the one at 0.1 s, so
  // any time leaking through the freeze would set off the next event.
  Run(4);
  p.animator->speed = 0;
  const float time = p.animator->stateTime();
  const float angle = p.arm->localEulerZ();
  const std::size_t calls = p.recorder->calls.size();
  Run(30);
  // Compared exactly, not within a tolerance, because a frozen state must not drift at all.
  EXPECT_EQ(p.animator->stateTime(), time);
  EXPECT_EQ(p.arm->localEulerZ(), angle);
  EXPECT_EQ(p.recorder->calls.size(), calls);
  EXPECT_FALSE(p.attackBox->activeSelf());

  p.animator->speed = 1;
  Run(2);  // back to 6/60 s: the second hit index and the attack box
  // Frames go on counting during the freeze: 4 + 30 + 2 = 36, although the state has played only 6
  // of them.
  EXPECT_EQ(p.recorder->calls.back(), (Call{36, "SetHitDataIndex", "2"}));
  EXPECT_TRUE(p.attackBox->activeSelf());
}

TEST_F(AnimationTest, WithoutControllerEverythingIsANoOp) {
  Puppet p(nullptr);
  p.animator->Play("Walk");
  p.animator->Play(123);
  p.animator->Play(123, 0.5f);
  Run(5);
  EXPECT_EQ(p.animator->runtimeAnimatorController(), nullptr);
  EXPECT_EQ(p.animator->GetCurrentStateHash(), 0);
  EXPECT_EQ(p.animator->normalizedTime(), 0.0f);
  EXPECT_FALSE(p.animator->HasState("Walk"));
  EXPECT_FALSE(p.animator->IsPlaying("Walk"));
  EXPECT_TRUE(p.recorder->calls.empty());

  // The same animator then takes a controller, runs it and loses it again, so both directions of
  // the change are covered.
  p.animator->SetRuntimeAnimatorController(Fighter());
  Run(3);
  p.animator->SetRuntimeAnimatorController(nullptr);
  const Vector3 position = p.arm->localPosition();
  Run(3);
  EXPECT_EQ(p.arm->localPosition(), position);  // the pose stays where it was
  EXPECT_EQ(p.animator->GetCurrentStateHash(), 0);
  // SetUp cleared the log, so this shows that neither playing without a controller nor removing
  // one writes a message.
  EXPECT_TRUE(Log::Entries().empty());
}

TEST_F(AnimationTest, UnknownStateWarnsOnceAndKeepsPlaying) {
  Puppet p(Fighter());
  p.animator->Play("Fly");
  p.animator->Play("Fly");
  // The default state counts as playing as soon as the controller is set, before the first tick,
  // and the failed Play leaves it in place.
  EXPECT_TRUE(p.animator->IsPlaying("Walk"));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no state named 'Fly'"));
  int warnings = 0;
  for (const auto& e : Log::Entries())
    warnings += e.message.find("'Fly'") != std::string::npos ? 1 : 0;
  EXPECT_EQ(warnings, 1);
}

TEST_F(AnimationTest, InterpolatesRotationAndPositionOfAChildPath) {
  struct Case {
    const char* state;
    int frame;
    float degrees;
    Vector2 position;
  };
  // Frame 3 of Walk is 0.05 s: 90 * 0.05 / 0.5 = 9 degrees, and a fifth of the way to (1,2). Frame
  // 21 is 0.35 s, where the position is on its way back at 1 - 0.1 / 0.25 = 0.6. Frame 3 of Punch
  // is half way through OutQuad: 1 - 0.5 * 0.5 = 0.75, and 0.75 * 60 = 45 degrees.
  const Case cases[] = {
      // Walk: rotation 0 → 90 over the 0.5 s loop; position (0,0) → (1,2) at 0.25 s → (0,0).
      {"Walk", 3, 9, {0.2f, 0.4f}},
      {"Walk", 9, 27, {0.6f, 1.2f}},
      {"Walk", 15, 45, {1, 2}},
      {"Walk", 21, 63, {0.6f, 1.2f}},
      {"Walk", 33, 9, {0.2f, 0.4f}},  // second loop
      // Punch: 0 → 60 OutQuad over 0.1 s, then linear back to 0 by 0.3 s.
      {"Punch", 3, 45, {0, 0}},
      {"Punch", 12, 30, {0, 0}},
      {"Punch", 27, 0, {0, 0}},
  };
  for (const Case& c : cases) {
    Engine local;
    Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    Puppet p(Resources::Load<AnimatorController>("Animator/TestFighter"));
    p.animator->Play(c.state);
    for (int i = 0; i < c.frame; ++i)
      local.Tick(1.0f / 60.0f);
    float angle = p.arm->localEulerZ();
    // Maps angles above 180 to their negative equivalent, so a result of 359.99 compares as -0.01
    // and is close to an expected 0.
    if (angle > 180) angle -= 360;
    EXPECT_NEAR(angle, c.degrees, 0.05f) << c.state << " frame " << c.frame;
    EXPECT_NEAR(p.arm->localPosition().x, c.position.x, 1e-3f) << c.state << " frame " << c.frame;
    EXPECT_NEAR(p.arm->localPosition().y, c.position.y, 1e-3f) << c.state << " frame " << c.frame;
  }
}

TEST_F(AnimationTest, NonLoopingStateHoldsItsLastPoseAndCountsPastOne) {
  Puppet p(Fighter());
  p.animator->Play("Punch");
  Run(45);
  EXPECT_NEAR(p.animator->normalizedTime(), 1.5f, 1e-4);
  EXPECT_NEAR(p.arm->localEulerZ(), 0.0f, 1e-3);
  // The end event fires once, on frame 30, and does not repeat while the last pose is held up to
  // frame 45.
  EXPECT_EQ(p.recorder->FramesOf("OnTestEvent"), (std::vector<std::int64_t>{1, 30}));
  const std::uint64_t version = p.arm->version();
  Run(5);
  EXPECT_EQ(p.arm->version(), version);  // re-applying a held pose leaves the transform untouched
}

TEST_F(AnimationTest, SpriteAndColourTracksDriveTheSpriteTargetAndAreRestoredAfterwards) {
  Puppet p(Fighter());
  Run(1);
  p.animator->Play("Glow");  // the pose at time 0 shows at once
  EXPECT_EQ(p.head->spriteName, "head_a");
  EXPECT_EQ(p.head->color, Color::White());
  Run(12);  // 0.2 s: the second sprite, half way to translucent red
  EXPECT_EQ(p.head->spriteName, "head_b");
  // One call for head_a and one for head_b: the frames in between do not set the same sprite
  // again.
  EXPECT_EQ(p.head->spriteSets, 2);
  EXPECT_NEAR(p.head->color.g, 0.5f, 1e-3);
  // Alpha runs from 1 to 128/255, so half way is the mean of the two, about 0.75.
  EXPECT_NEAR(p.head->color.a, (1.0f + 128.0f / 255.0f) / 2.0f, 1e-3);

  p.animator->Play("Walk");  // Walk does not animate the head
  // The values FakeSprite had before Glow touched them come back at once, without a tick.
  EXPECT_EQ(p.head->spriteName, "rest");
  EXPECT_EQ(p.head->color, Color::White());
}

TEST_F(AnimationTest, PropertiesTheNewClipLeavesAloneReturnToTheirRestValues) {
  Puppet p(nullptr);
  // Set before the animator has a controller, so this position is the rest value that later states
  // return to.
  p.arm->SetLocalPosition({5, 6, 7});
  p.animator->SetRuntimeAnimatorController(Fighter());  // Walk moves the arm in x and y
  // Walk drives x and y, so z keeps its rest value of 7.
  EXPECT_EQ(p.arm->localPosition(), Vector3(0, 0, 7));
  p.animator->Play("Punch");  // which does not move it
  EXPECT_EQ(p.arm->localPosition(), Vector3(5, 6, 7));
  // Eight frames reach about 0.133 s, inside the span from 0.1 s to 0.25 s in which the attack box
  // is on.
  Run(8);
  ASSERT_TRUE(p.attackBox->activeSelf());
  p.animator->Play("Walk");  // the punch is interrupted with its attack box on
  EXPECT_FALSE(p.attackBox->activeSelf());
  EXPECT_EQ(p.arm->localPosition(), Vector3(0, 0, 7));
}

// Plays another state from inside an event.
class Interrupter : public Behaviour {
 public:
  void SetHitDataIndex(int) { GetComponent<Animator>()->Play("Walk"); }
};

TEST_F(AnimationTest, AnEventThatPlaysAnotherStateStopsTheOldOne) {
  // Adds a second receiver type for the name without replacing the first: the recorder still logs
  // the call on frame 3 while the interrupter switches the state.
  AnimationEvents::Register("SetHitDataIndex", &Interrupter::SetHitDataIndex);
  Puppet p(Fighter());
  p.root->AddComponent<Interrupter>();
  p.animator->Play("Punch");
  Run(10);
  EXPECT_TRUE(p.animator->IsPlaying("Walk"));
  EXPECT_EQ(p.recorder->FramesOf("SetHitDataIndex"), std::vector<std::int64_t>{3});  // not the one at 0.1 s
  // Walk starts at time 0 during frame 3 and first advances on frame 4, which is when its footstep
  // at time 0 fires.
  EXPECT_EQ(p.recorder->FramesOf("Footstep"), std::vector<std::int64_t>{4});
  // Of the ten frames, three belonged to Punch, which leaves seven for Walk.
  EXPECT_NEAR(p.animator->stateTime(), 7.0f / 60.0f, 1e-5);
}

// Destroys its object from inside an event.
class SelfDestroyer : public Behaviour {
 public:
  void OnTestEvent(const std::string&) { Object::Destroy(gameObject()); }
};

TEST_F(AnimationTest, AnEventMayDestroyTheAnimatedObject) {
  AnimationEvents::Register("OnTestEvent", &SelfDestroyer::OnTestEvent);
  Puppet p(Fighter());
  p.root->AddComponent<SelfDestroyer>();
  // The raw pointer in the puppet would dangle after the destruction, whereas a Ref can still be
  // asked and then gives null.
  const Ref<Animator> animator(p.animator);
  p.animator->Play("Punch");
  // The event at time 0 destroys the object on the first of these frames; the other two show that
  // ticking goes on without it.
  Run(3);
  EXPECT_EQ(animator.Get(), nullptr);
}

// Receivers on a base and a derived type: each component gets the one of its own type.
class PingBase : public Behaviour {
 public:
  std::vector<std::string> got;
  void Ping(int n) { got.push_back("base " + std::to_string(n)); }
};
class PingDerived : public PingBase {
 public:
  // Hides the base method instead of overriding it, as Ping is not virtual; which one runs depends
  // on the type the receiver was registered for.
  void Ping(int n) { got.push_back("derived " + std::to_string(n)); }
};
// Has no receiver registered for its own type, so it shows that the one for PingBase serves
// derived components too.
class PingSubclass : public PingBase {};

TEST_F(AnimationTest, EventsReachEveryComponentOfTheAnimatedObjectOnce) {
  AnimationEvents::Register("Ping", &PingBase::Ping);
  AnimationEvents::Register("Ping", &PingDerived::Ping);
  const auto clip = AnimationClip::FromResource(
      Json::parse(R"({"length": 1, "events": [{"t": 0, "function": "Ping", "int": 4}]})"), "Anim/Ping.json");
  // Clip and controller are handed on as raw pointers, so both must stay alive while the engine
  // ticks below.
  AnimatorController controller;
  controller.AddState("Ping", clip.get());

  GameObject* go = GameObject::Create("Pinged");
  auto* base = go->AddComponent<PingBase>();
  auto* derived = go->AddComponent<PingDerived>();
  auto* sub = go->AddComponent<PingSubclass>();
  auto* childPing = GameObject::Create("Child", go->transform())->AddComponent<PingBase>();
  go->AddComponent<Animator>()->SetRuntimeAnimatorController(&controller);
  Run(2);
  // Two ticks but a single entry: the clip is 1 s long, so its event at time 0 is passed once.
  EXPECT_EQ(base->got, std::vector<std::string>{"base 4"});
  EXPECT_EQ(derived->got, std::vector<std::string>{"derived 4"});
  EXPECT_EQ(sub->got, std::vector<std::string>{"base 4"});
  EXPECT_TRUE(childPing->got.empty());  // only the animator's own object
}

TEST_F(AnimationTest, PrefabAnimatorBindsItsChildrenAndReadsItsFields) {
  // The component types have to be known before a prefab that names "Animator" is read.
  RegisterEngineComponents();
  RegisterAnimationComponents();
  const auto prefab = Prefab::FromJson(Json::parse(R"({
      "name": "Fighter",
      "components": [{"type": "Animator", "controller": "Animator/TestFighter", "speed": 2}],
      "children": [{"name": "BODY", "children": [{"name": "ArmR"}]}]
  })"),
                                       "Characters/Test.json");
  GameObject* go = Instantiate(prefab.get());
  ASSERT_NE(go, nullptr);
  auto* animator = go->GetComponent<Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->speed, 2.0f);
  EXPECT_TRUE(animator->IsPlaying("Walk"));
  // Speed 2 doubles the three frames: 3 / 60 * 2 = 0.1 s, and 90 * 0.1 / 0.5 = 18 degrees.
  Run(3);  // 0.1 s of Walk: 18 degrees
  EXPECT_NEAR(go->transform()->Find("BODY/ArmR")->localEulerZ(), 18.0f, 0.05f);
  // The prefab lacks the attack box and the head that Punch and Glow animate, yet playing Walk
  // must not raise this warning.
  EXPECT_FALSE(Log::Contains(LogLevel::Warning, "not a child"));

  const auto bad = Prefab::FromJson(
      Json::parse(R"({"name": "F", "components": [{"type": "Animator", "controller": "Animator/Nope"}]})"),
      "Characters/Bad.json");
  // A controller that cannot be loaded makes the whole instantiation fail with null, and the error
  // names the prefab and the path of the field inside it.
  EXPECT_EQ(Instantiate(bad.get()), nullptr);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Characters/Bad.json: /components/0/controller"));
}

}  // namespace
