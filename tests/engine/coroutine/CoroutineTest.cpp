/*
 * Checks when coroutines start, resume and stop relative to the engine's frames. Sequencer holds
 * the coroutine bodies and logs each step next to its own Update, so the log shows the order
 * within a frame. StartCoroutine runs a body at once up to its first wait; after that only Ticks
 * move it on. Deactivating or destroying the object ends its coroutines, whereas disabling the
 * behaviour does not.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/coroutine/Coroutine.h"

using namespace engine;
using ::testing::ElementsAre;

namespace {

constexpr float kDt = 1.0f / 60.0f;

class Sequencer : public Behaviour {
 public:
  std::vector<std::string> log;
  // -1 means the wait has not resumed yet.
  std::int64_t resumedFrame = -1;
  bool flag = false;

  Coroutine WaitHalfSecond() {
    log.push_back("start@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.5f);
    resumedFrame = Time::frameCount();
    log.push_back("resumed");
  }
  Coroutine Child() {
    log.push_back("child-begin");
    co_await NextFrame();
    log.push_back("child-end");
  }
  Coroutine Parent() {
    log.push_back("parent-begin");
    // Starts the child at once and suspends this body until the child has ended.
    co_await Child();
    log.push_back("parent-end");
  }
  Coroutine Forever() {
    for (;;) {
      log.push_back("tick");
      co_await NextFrame();
    }
  }
  Coroutine UntilFlag() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("flag-seen@" + std::to_string(Time::frameCount()));
  }
  Coroutine StopSelf(CoroutineHandle* self) {
    // The caller's handle is assigned only when StartCoroutine returns, which is at this first
    // wait. Without it, *self would be read before it is set.
    co_await NextFrame();
    StopCoroutine(*self);
    log.push_back("after-stop-call");
    co_await NextFrame();
    log.push_back("never");
  }
  Coroutine Fixed() {
    co_await WaitForFixedUpdate();
    log.push_back(std::string("fixed:") + (Time::inFixedTimeStep() ? "in-step" : "outside"));
  }

 protected:
  void Update() override { log.push_back("update"); }
};

class CoroutineTest : public ::testing::Test {
 protected:
  Sequencer* Make() { return GameObject::Create("Seq")->AddComponent<Sequencer>(); }
  void Run(int frames) {
    for (int i = 0; i < frames; ++i) engine.Tick(kDt);
  }
  Engine engine;
};

TEST_F(CoroutineTest, HalfSecondWaitAtSixtyFpsResumesOnTheThirtiethFrame) {
  Sequencer* s = Make();
  Run(1);  // frame 1: started from outside a frame (after frame 1)
  s->StartCoroutine(s->WaitHalfSecond());
  Run(29);
  // 29 more frames reach frame 30, at 30/60 s, one frame short of the target.
  EXPECT_EQ(s->resumedFrame, -1);
  Run(1);
  EXPECT_EQ(s->resumedFrame, 31);  // time(31) = 31/60 = start 1/60 + 0.5
}

TEST_F(CoroutineTest, RunsNowUntilFirstWaitThenAfterUpdate) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Parent());
  EXPECT_THAT(s->log, ElementsAre("parent-begin", "child-begin"));
  s->log.clear();
  Run(1);
  // Resumed after this frame's Update; the child finishing resumes the parent at once.
  EXPECT_THAT(s->log, ElementsAre("update", "child-end", "parent-end"));
}

TEST_F(CoroutineTest, DeactivationAndDestructionStopCoroutines) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Forever());
  Run(2);
  s->gameObject()->SetActive(false);
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
  s->gameObject()->SetActive(true);
  Run(2);
  // One tick came from the start itself and one from each of the first two frames. The two frames
  // after reactivation add none.
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 3);  // not restarted by reactivation

  s->StartCoroutine(s->Forever());
  EXPECT_EQ(engine.coroutines().runningCount(), 1u);
  Object::Destroy(s->gameObject());
  EXPECT_EQ(engine.coroutines().runningCount(), 0u);
}

TEST_F(CoroutineTest, DisablingTheBehaviourKeepsItsCoroutines) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Forever());
  s->SetEnabled(false);
  Run(2);
  // One tick at the start plus one for each of the two frames, even though Update no longer runs.
  EXPECT_EQ(std::count(s->log.begin(), s->log.end(), "tick"), 3);
}

TEST_F(CoroutineTest, StartOnInactiveObjectIsRefused) {
  Sequencer* s = Make();
  s->gameObject()->SetActive(false);
  // The refused start gives back a handle that tests false, and the body does not even reach its
  // first log line.
  EXPECT_FALSE(s->StartCoroutine(s->Forever()));
  EXPECT_TRUE(s->log.empty());
}

TEST_F(CoroutineTest, WaitUntilChecksOncePerFrame) {
  Sequencer* s = Make();
  s->StartCoroutine(s->UntilFlag());
  Run(3);
  // While the flag is false the waiting coroutine logs nothing, so Update's entry stays last.
  EXPECT_TRUE(s->log.empty() || s->log.back() == "update");
  s->flag = true;
  Run(1);
  // Three frames have passed, so the condition is first seen true in frame 4, after that frame's
  // Update.
  EXPECT_EQ(s->log.back(), "flag-seen@4");
}

TEST_F(CoroutineTest, StoppingItselfEndsAfterTheCurrentStep) {
  Sequencer* s = Make();
  CoroutineHandle handle;
  handle = s->StartCoroutine(s->StopSelf(&handle));
  Run(3);
  EXPECT_THAT(s->log, ::testing::Contains("after-stop-call"));
  // StopCoroutine called from inside lets the body go on to its next co_await, where it ends for
  // good.
  EXPECT_THAT(s->log, ::testing::Not(::testing::Contains("never")));
  EXPECT_FALSE(engine.coroutines().IsRunning(handle));
}

TEST_F(CoroutineTest, WaitForFixedUpdateResumesInsideTheFixedStep) {
  Sequencer* s = Make();
  s->StartCoroutine(s->Fixed());
  Run(2);  // 2/60 s > one 50 Hz step
  EXPECT_THAT(s->log, ::testing::Contains("fixed:in-step"));
}

}  // namespace
