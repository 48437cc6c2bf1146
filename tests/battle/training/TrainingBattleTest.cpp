// The training tools in the shipped training fight: the dummy's guard, the recorded loop, refill
// and reset.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../ShippedBattleTest.h"
#include "battle/MapInfo.h"
#include "battle/training/ComboReadout.h"
#include "battle/training/TrainingBrain.h"
#include "battle/training/TrainingPanel.h"
#include "battle/training/TrainingSettings.h"
#include "engine/core/GameObject.h"
#include "engine/input/ProgrammableSource.h"
#include "engine/input/TouchControls.h"
#include "engine/prefs/DataFolder.h"
#include "engine/render/Camera.h"

namespace {

class TrainingBattleTest : public ShippedBattleTest {
 protected:
  // The folder and Forget() come before the base set-up, so the fight does not start from settings
  // left by an earlier test. The touch kit is made current after it and is updated at each input
  // pump, which is how the scripted taps reach the fight.
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-trainbattle-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::DataFolder::SetPath(folder);
    TrainingSettings::Forget();
    ShippedBattleTest::SetUp();
    game_boot::RegisterControls(kit);
    engine::TouchControls::SetCurrent(&kit);
    engine.onPumpInput.Subscribe([this] { kit.Update(); }, this);
    ASSERT_NE(panel(), nullptr);
  }
  // The pump handler captures this, so it is removed before the fight is taken down, and the
  // current controls are cleared before kit is destroyed with the fixture.
  void TearDown() override {
    engine.onPumpInput.UnsubscribeOwner(this);
    engine::TouchControls::SetCurrent(nullptr);
    ShippedBattleTest::TearDown();
    engine::DataFolder::SetPath({});
    TrainingSettings::Forget();
    std::filesystem::remove_all(folder);
  }

  static TrainingPanel* panel() { return engine::FindObjectOfType<TrainingPanel>(); }
  // Close enough for every blow of the combo to reach, level with each other.
  void FaceOff() {
    player()->transform()->SetPosition({-30, 200, 0});
    bot()->transform()->SetPosition({30, 200, 0});
    player()->UpdateFacingEnemy();
    bot()->UpdateFacingEnemy();
  }
  // A scripted combo: attack pressed every `cadence` frames for 2.5 s.
  void MashAttack(int cadence = 10) {
    // At 60 frames a second 150 frames are 2.5 s. The first press falls on frame 0, so a cadence
    // of 10 gives 15 taps and a cadence of 3 gives 50.
    for (int i = 0; i < 150; ++i) {
      if (i % cadence == 0) taps.Tap("ATK");
      Tick();
    }
  }
  // The hit records of blows on the dummy by the given type.
  std::vector<engine::Json> BlowsOnDummy() const {
    // Blocked and landed blows both come back, whatever their type; the caller sorts them by
    // result and type.
    std::vector<engine::Json> out;
    const std::string dummy = bot()->gameObject()->name();
    for (const engine::Json& r : records) {
      if (r.value("event", "") == "hit" && r.value("victim", "") == dummy) out.push_back(r);
    }
    return out;
  }

  std::filesystem::path folder;
  engine::TouchControls kit;
  // Must stay below kit: members are initialised in the order they are declared, and this refers
  // to a source added to kit.
  engine::ProgrammableSource& taps = kit.AddSource<engine::ProgrammableSource>();
};

TEST_F(TrainingBattleTest, BlockAllBlocksEveryBlockableHitOfAScriptedCombo) {
  panel()->SetDummyMode(DummyMode::BLOCK_ALL);
  Tick(2);
  EXPECT_EQ(bot()->currentStateID(), StateID::BLOCK_STATE);
  FaceOff();
  // Drops what was recorded before the combo, so that only its own blows are judged.
  records.clear();
  MashAttack();
  int blockable = 0;
  for (const engine::Json& hit : BlowsOnDummy()) {
    const std::string type = hit.value("type", "");
    if (type != "NORMAL" && type != "HARD") continue;
    ++blockable;
    EXPECT_EQ(hit.value("result", ""), "blocked") << hit.dump();
  }
  // Without this floor the loop above would pass with no blow at all.
  EXPECT_GE(blockable, 3);
  EXPECT_EQ(bot()->currentStateID(), StateID::BLOCK_STATE);
}

TEST_F(TrainingBattleTest, TheStandingDummyTakesTheSameComboAndTheReadOutsCountIt) {
  panel()->SetDummyMode(DummyMode::STAND);
  FaceOff();
  records.clear();
  MashAttack(3);
  int landed = 0;
  for (const engine::Json& hit : BlowsOnDummy())
    landed += hit.value("result", "") == "landed" ? 1 : 0;
  EXPECT_GE(landed, 2);
  // Training spares the dummy's HP, but the read-outs show what the blows would have taken.
  EXPECT_GT(panel()->lastHitDamage(), 0);
  EXPECT_GE(panel()->playerCombo().hits(), 2);
  EXPECT_TRUE(panel()->advantage().advantage().has_value());
  EXPECT_FALSE(panel()->history().entries().empty());
}

TEST_F(TrainingBattleTest, TheComboReadOutBesideThePanelCountsTheStringAndDamageNumbersShowWhenAsked) {
  ComboReadout* readout = engine::FindObjectOfType<ComboReadout>();
  ASSERT_NE(readout, nullptr);
  FaceOff();
  MashAttack(3);
  EXPECT_EQ(readout->numbersShowing(), 0);  // off at first
  EXPECT_GE(readout->counter(true).hits(), 2);
  // counter(true) is the player's string, so it must agree with the panel's own player combo;
  // counter(false) stays at 0 because the dummy lands nothing.
  EXPECT_EQ(readout->counter(true).damage(), panel()->playerCombo().damage());
  EXPECT_EQ(readout->counter(false).hits(), 0);

  panel()->ToggleDamageNumbers();
  // Headless, nothing renders: the camera learns the screen's size as a frame drawn would tell it.
  ASSERT_NE(engine::Camera::main(), nullptr);
  engine::Camera::main()->SetViewportSize({1280, 720});
  // Lets the mashed combo run out before a single new tap; the fighters are then put back within
  // reach, as the blows may have moved them.
  Tick(60);
  FaceOff();
  taps.Tap("ATK");
  int most = 0;
  for (int i = 0; i < 30; ++i) {
    Tick();
    most = std::max(most, readout->numbersShowing());
  }
  EXPECT_EQ(most, 1);
  Tick(ComboReadout::kNumberFrames);
  EXPECT_EQ(readout->numbersShowing(), 0);
}

TEST_F(TrainingBattleTest, BothBodiesAndALiveAttackBoxAreDrawnAndTheToggleHidesThem) {
  ASSERT_NE(engine::Camera::main(), nullptr);
  engine::Camera::main()->SetViewportSize({1280, 720});
  Tick();
  EXPECT_EQ(panel()->boxesShown(), 2);  // one body each, no blow under way
  FaceOff();
  taps.Tap("ATK");
  // The attack box is live for only part of the blow, so the peak over 20 frames is what counts:
  // two bodies and one box make 3.
  int most = 0;
  for (int i = 0; i < 20; ++i) {
    Tick();
    most = std::max(most, panel()->boxesShown());
  }
  EXPECT_EQ(most, 3);  // and the attack box while it is live
  panel()->ToggleHitBoxes();
  Tick();
  EXPECT_EQ(panel()->boxesShown(), 0);
}

TEST_F(TrainingBattleTest, TheRecordedLoopReplaysFrameExact) {
  constexpr int kLength = 150;
  // Recording starts before the first tick and stops after the last, so each of the 150 ticks adds
  // one frame, idle ones included.
  panel()->ToggleRecording();
  for (int i = 0; i < kLength; ++i) {
    if (i == 10 || i == 20 || i == 30) taps.Tap("ATK");
    if (i == 60) taps.SetAxis("Horizontal", 1.0f);
    if (i == 75) taps.SetAxis("Horizontal", 0.0f);
    if (i == 90) taps.Press("BLOCK");
    if (i == 100) taps.Release("BLOCK");
    Tick();
  }
  panel()->ToggleRecording();
  ASSERT_EQ(panel()->loop().length(), kLength);
  panel()->SetDummyMode(DummyMode::RECORDED);
  // Each pass runs exactly the loop's length, so the second begins where the loop wraps, and frame
  // i of both passes plays the same input.
  std::vector<StateID> passes[2];
  for (auto& pass : passes) {
    for (int i = 0; i < kLength; ++i) {
      Tick();
      pass.push_back(bot()->currentStateID());
    }
  }
  EXPECT_EQ(passes[0], passes[1]);
  // An idle dummy would also give two equal passes, so the taps, the stick held on frames 60 to 74
  // and the block held on 90 to 99 must each show up as a state.
  const auto entered = [&](StateID id) {
    return std::find(passes[0].begin(), passes[0].end(), id) != passes[0].end();
  };
  EXPECT_TRUE(entered(StateID::ATTACK_COMBO_0_STATE));
  EXPECT_TRUE(entered(StateID::MOVE_STATE));
  EXPECT_TRUE(entered(StateID::BLOCK_STATE));
}

TEST_F(TrainingBattleTest, RefillAndResetBringBothBackToTheStart) {
  const MapInfo* map = InGameManager::I()->currentMap;
  ASSERT_NE(map, nullptr);
  player()->transform()->SetPosition({-300, 120, 0});
  bot()->transform()->SetPosition({250, 300, 0});
  player()->SetKI(0);
  bot()->SetHP(1);
  panel()->ResetPositions();
  EXPECT_EQ(player()->transform()->position(), map->p1SpawmPoint->position());
  EXPECT_EQ(bot()->transform()->position(), map->p2SpawmPoint->position());
  EXPECT_EQ(player()->KI(), static_cast<float>(player()->maxKI));
  EXPECT_EQ(bot()->HP(), static_cast<int>(bot()->maxHP));

  // Standing free, spent KI comes back after the refill delay, not before.
  player()->SetKI(5);
  // Half the delay leaves KI at 5; a further whole delay makes one and a half, which is past the
  // refill.
  Tick(TrainingPanel::kRefillDelayFrames / 2);
  EXPECT_EQ(player()->KI(), 5.0f);
  Tick(TrainingPanel::kRefillDelayFrames);
  EXPECT_EQ(player()->KI(), static_cast<float>(player()->maxKI));
}

TEST_F(TrainingBattleTest, TheDummyChoiceIsStoredAndReadBack) {
  panel()->SetDummyMode(DummyMode::COUNTER);
  // Drops the settings in memory, so Current() has to read the choice back from the folder.
  TrainingSettings::Forget();
  EXPECT_EQ(TrainingSettings::Current().dummy, DummyMode::COUNTER);
  EXPECT_EQ(panel()->brain()->mode, DummyMode::COUNTER);
}

}  // namespace
