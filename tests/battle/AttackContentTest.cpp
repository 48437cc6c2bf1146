// The shipped attack clips against the timings of every warrior form that plays them: a blow must
// be able to land while its state runs, it must land before the next action may be chosen, and it
// needs a wind-up before its attack box switches on.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ShippedContentTest.h"
#include "battle/BattleComponents.h"
#include "data/ConfigWarrior.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "fighters/CharacterInfo.h"

namespace {

constexpr const char* kRefreshHit = "SetHitDataAndRefresh";

class AttackContentTest : public ShippedContentTest {
 protected:
  void SetUp() override {
    ShippedContentTest::SetUp();
    warriors = LoadWarriors();
    ASSERT_NE(warriors, nullptr);
  }

  // Each form with the controller it plays.
  struct Form {
    std::string name;
    const CharacterInfo* info;
    const engine::AnimatorController* controller;
  };
  std::vector<Form> Forms() const {
    std::vector<Form> forms;
    for (const ConfigWarriorRecord& warrior : warriors->records) {
      const auto* info = engine::Resources::Load<CharacterInfo>("CharacterInfo/" + warrior.config_asset);
      const auto* controller =
          info != nullptr
              ? engine::Resources::Load<engine::AnimatorController>("Animator/" + info->animatorController)
              : nullptr;
      EXPECT_NE(controller, nullptr) << warrior.config_asset;
      if (controller != nullptr) forms.push_back({warrior.config_asset, info, controller});
    }
    return forms;
  }

  // State times (seconds from the state's start) at which the state's clip switches an attack box
  // on, in order.
  static std::vector<float> BoxesOn(const engine::AnimatorController& controller, const char* state) {
    std::vector<float> times;
    const engine::AnimatorState* s = controller.FindState(engine::Animator::StringToHash(state));
    EXPECT_NE(s, nullptr) << state;
    if (s == nullptr) return times;
    for (const engine::AnimationTrack& track : s->clip->tracks()) {
      if (track.property != engine::AnimatedProperty::Active) continue;
      for (std::size_t k = 0; k < track.times.size(); ++k) {
        const bool switchesOn = track.values[k].x > 0.5f && (k == 0 || track.values[k - 1].x < 0.5f);
        if (switchesOn) times.push_back(track.times[k] / s->speed);
      }
    }
    std::sort(times.begin(), times.end());
    return times;
  }

  static std::vector<float> Events(const engine::AnimatorController& controller, const char* state,
                                   const char* function) {
    std::vector<float> times;
    const engine::AnimatorState* s = controller.FindState(engine::Animator::StringToHash(state));
    if (s == nullptr) return times;
    for (const engine::AnimationEvent& event : s->clip->events()) {
      if (event.function == function) times.push_back(event.time / s->speed);
    }
    return times;
  }

  engine::Engine engine;
  const ConfigWarrior* warriors = nullptr;
};

// A blow with a wind-up that lands before `changeTime` (when the next action may be chosen) and
// whose boxes all switch on before `endTime`.
void ExpectBlowFits(const std::vector<float>& boxesOn, float changeTime, float endTime) {
  ASSERT_FALSE(boxesOn.empty());
  EXPECT_GT(boxesOn.front(), 0.0f) << "no wind-up";
  EXPECT_LT(boxesOn.front(), changeTime) << "the window opens before the blow lands";
  EXPECT_LT(boxesOn.back(), endTime) << "a box switches on after the state has ended";
  EXPECT_LT(changeTime, endTime);
}

TEST_F(AttackContentTest, EveryComboStepLandsBeforeItsWindowOpens) {
  const char* clips[] = {"Atk_Combo_0", "Atk_Combo_1", "Atk_Combo_2", "Atk_Combo_3"};
  for (const Form& form : Forms()) {
    ASSERT_EQ(form.info->atkData.size(), CharacterInfo::kComboSteps) << form.name;
    for (std::size_t k = 0; k < CharacterInfo::kComboSteps; ++k) {
      SCOPED_TRACE(form.name + " " + clips[k]);
      const AtkStateData& step = form.info->atkData[k];
      ExpectBlowFits(BoxesOn(*form.controller, clips[k]), step.changeTime, step.endTime);
    }
  }
}

// A step whose blow keeps the victim in place (a NORMAL hit) must stun long enough for the next
// step, pressed within a few frames of its window, to land; and short enough that a string begun
// again at step 0 once this step is over leaves the victim time to act. Otherwise mashing the first
// steps holds a victim for good.
TEST_F(AttackContentTest, AStringBegunAgainLeavesTheVictimTimeToAct) {
  constexpr float kFrame = 1.0f / 60.0f;
  constexpr float kPressSlack = 4 * kFrame;  // how late the press for the next step may come
  constexpr float kTimeToAct = 0.1f;         // the victim's window before a restarted string lands
  const char* clips[] = {"Atk_Combo_0", "Atk_Combo_1", "Atk_Combo_2", "Atk_Combo_3"};
  const HitDataIndexName hits[] = {HitDataIndexName::ATK_COMBO_1, HitDataIndexName::ATK_COMBO_2,
                                   HitDataIndexName::ATK_COMBO_3};
  for (const Form& form : Forms()) {
    const float firstBlow = BoxesOn(*form.controller, clips[0]).front();
    for (std::size_t k = 0; k + 1 < CharacterInfo::kComboSteps; ++k) {
      SCOPED_TRACE(form.name + " " + clips[k]);
      const HitData* hit = nullptr;
      for (const HitData& h : form.info->hitDataList) {
        if (h.index == hits[k]) {
          hit = &h;
          break;
        }
      }
      ASSERT_NE(hit, nullptr);
      if (hit->hitType != HitType::NORMAL) continue;  // a hard hit flies the victim out of reach
      const AtkStateData& step = form.info->atkData[k];
      const float blow = BoxesOn(*form.controller, clips[k]).front();
      const float nextBlow = BoxesOn(*form.controller, clips[k + 1]).front();
      const float reachNext = step.needDash ? step.dashTime + 0.08f : 0.0f;
      // The next step begins in the first frame after changeTime (plus its dash), then strikes.
      const float nextLands = step.changeTime + kFrame + reachNext + nextBlow - blow;
      // The step ends, the next frame begins step 0 again, and it strikes.
      const float restartLands = step.endTime + kFrame + firstBlow - blow;
      EXPECT_GE(hit->stunTime, nextLands + kPressSlack) << "the string falls apart";
      EXPECT_LE(hit->stunTime, restartLands - kTimeToAct) << "a restarted string holds the victim";
    }
  }
}

TEST_F(AttackContentTest, EveryDashAttackLandsBeforeItCanBeChained) {
  for (const Form& form : Forms()) {
    for (const char* clip : {"Dash_Atk_Up", "Dash_Atk_Down", "Dash_Atk_Forward", "Dash_Atk_Back"}) {
      SCOPED_TRACE(form.name + " " + clip);
      const DashAtkStateData& data = form.info->dashAtkStateData;
      ExpectBlowFits(BoxesOn(*form.controller, clip), data.changeTime, data.endTime);
    }
  }
}

TEST_F(AttackContentTest, TheCounterStrikesWithinItsTimeAndTheStanceNeverStrikes) {
  for (const Form& form : Forms()) {
    SCOPED_TRACE(form.name);
    const CounterStateData& data = form.info->counterStateData;
    const std::vector<float> strike = BoxesOn(*form.controller, "Counter");
    ASSERT_FALSE(strike.empty());
    EXPECT_GT(strike.front(), 0.0f);
    EXPECT_LT(strike.back(), data.counterActiveEndTime);
    EXPECT_TRUE(BoxesOn(*form.controller, "Counter_Prepare").empty());
    EXPECT_LT(data.canCounterTime, data.counterEndTime);
  }
}

TEST_F(AttackContentTest, EveryStrongAttackSwingComesBeforeTheAttackRunsOut) {
  for (const Form& form : Forms()) {
    SCOPED_TRACE(form.name);
    // Each swing restarts the clock: the attack ends endAtkTime after the last one before now.
    const float endAtkTime = form.info->superMoveData.endAtkTime;
    const std::vector<float> swings = Events(*form.controller, "Atk_Strong", kRefreshHit);
    ASSERT_FALSE(swings.empty());
    float clockStart = 0;
    for (float swing : swings) {
      EXPECT_LT(swing - clockStart, endAtkTime) << "swing at " << swing;
      clockStart = swing;
    }
    // It ends no later than its clip: no frozen pose is held after the recovery.
    const engine::AnimatorState* clip =
        form.controller->FindState(engine::Animator::StringToHash("Atk_Strong"));
    ASSERT_NE(clip, nullptr);
    EXPECT_LE(swings.back() + endAtkTime, clip->clip->length() / clip->speed + 1e-3f);
    for (float on : BoxesOn(*form.controller, "Atk_Strong")) {
      float last = 0;
      for (float swing : swings) {
        if (swing <= on) last = swing;
      }
      EXPECT_LT(on - last, endAtkTime) << "box at " << on;
    }
  }
}

}  // namespace
