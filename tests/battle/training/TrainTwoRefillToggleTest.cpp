// The panel's refill toggle in the shipped training fight: its button flips HP and KI refill
// together, says so, keeps it in training.json, and a fighter left free only refills when it is on.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "../ShippedBattleTest.h"
#include "battle/training/TrainingPanel.h"
#include "battle/training/TrainingSettings.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace {

// Each test gets an empty data folder of its own, so the settings it starts from are not those of
// an earlier test.
class TrainTwoRefillToggleTest : public ShippedBattleTest {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own buffer.
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-traintwo-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::DataFolder::SetPath(folder);
    // The folder is set and the remembered settings are dropped before the fight is set up, so the
    // fight does not start from an earlier test's settings.
    TrainingSettings::Forget();
    ShippedBattleTest::SetUp();
    ASSERT_NE(panel(), nullptr);
  }
  void TearDown() override {
    ShippedBattleTest::TearDown();
    engine::DataFolder::SetPath({});
    TrainingSettings::Forget();
    std::filesystem::remove_all(folder);
  }
  static TrainingPanel* panel() { return engine::FindObjectOfType<TrainingPanel>(); }
  engine::Transform* Find(const char* path) const { return panel()->transform()->Find(path); }
  std::filesystem::path folder;
};

TEST_F(TrainTwoRefillToggleTest, TheButtonFlipsBothRefillsAndTheyAreStored) {
  engine::Transform* button = Find("BTN_REFILL");
  ASSERT_NE(button, nullptr);
  const engine::Transform* label = Find("BTN_REFILL/LABEL");
  ASSERT_NE(label, nullptr);
  // The first press must turn refill off, so the test relies on both refills being on when no
  // training.json is stored.
  const struct {
    bool on;
    const char* says;
  } presses[] = {{false, "REFILL HP/KI: OFF"}, {true, "REFILL HP/KI: ON"}};
  for (const auto& p : presses) {
    SCOPED_TRACE(p.says);
    button->gameObject()->GetComponent<engine::Button>()->OnSubmit();
    Tick();
    EXPECT_EQ(label->gameObject()->GetComponent<engine::Text>()->text, p.says);
    // Read from the folder and not through Current(), so this shows that the press was written
    // out.
    const TrainingSettings stored = TrainingSettings::Load(folder);
    EXPECT_EQ(stored.refillHp, p.on);
    EXPECT_EQ(stored.refillKi, p.on);

    // Left standing well past the refill delay.
    bot()->SetHP(1);
    player()->SetKI(5);
    Tick(TrainingPanel::kRefillDelayFrames * 2);
    EXPECT_EQ(bot()->HP(), p.on ? static_cast<int>(bot()->maxHP) : 1);
    EXPECT_EQ(player()->KI(), p.on ? static_cast<float>(player()->maxKI) : 5.0f);
  }
}

TEST_F(TrainTwoRefillToggleTest, OneRefillOffTurnsBothOnAndTheLabelNamesTheOneLeft) {
  // Set directly, as the button moves both refills together; the tick lets the label catch up.
  TrainingSettings::Current().refillKi = false;
  Tick();
  EXPECT_EQ(Find("BTN_REFILL/LABEL")->gameObject()->GetComponent<engine::Text>()->text,
            "REFILL HP/KI: HP ONLY");
  // With HP on and KI off, flipping each would give HP off and KI on; the toggle must bring both
  // on instead.
  panel()->ToggleRefill();
  EXPECT_TRUE(TrainingSettings::Current().refillHp);
  EXPECT_TRUE(TrainingSettings::Current().refillKi);
}

}  // namespace
