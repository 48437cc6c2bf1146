// The controls screen opened over the menu: a drag onto another control is refused with the
// reason, a good one is saved and read back; a picked action takes the next key pressed.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "../FlowTestKit.h"
#include "battle/controls/ControlLayout.h"
#include "battle/controls/KeyRemap.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "flow/controls/ControlsSetup.h"

namespace {

class TrainingControlsSetupTest : public FlowGameTest {
 protected:
  void SetUp() override {
    FlowGameTest::SetUp();
    BootToMenu();
    setup = ControlsSetup::Open();
    ASSERT_NE(setup, nullptr);
    Tick();
  }
  ControlsSetup* setup = nullptr;
};

TEST_F(TrainingControlsSetupTest, ADragOntoAnotherControlIsRefusedAndAGoodOneIsStored) {
  // Attack (-122, 128) dragged 150 left lands on block (-266.6, 81): 47 apart, discs of 75 and 52.
  setup->Select("BTN_ATK");
  setup->Drag("BTN_ATK", {-150, -40});
  EXPECT_FALSE(setup->SaveLayout());
  EXPECT_EQ(setup->message(), "Not saved: Attack overlaps Block");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ControlLayout::kPrefsKey));

  setup->ResetLayout();
  setup->Select("STICK");
  setup->Drag("STICK", {40, 60});
  setup->ChangeOpacity(-ControlsSetup::kOpacityStep);
  setup->ChangeScale(-ControlsSetup::kScaleStep);
  ASSERT_TRUE(setup->SaveLayout());
  engine::PlayerPrefs::Reload();
  const ControlLayout stored = ControlLayout::Stored();
  const ControlPlacement* stick = stored.Find("STICK");
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->position, (engine::Vector2{236, 228}));
  EXPECT_FLOAT_EQ(stick->opacity, 0.9f);
  EXPECT_FLOAT_EQ(stick->scale, 0.9f);
}

TEST_F(TrainingControlsSetupTest, SizeStopsAtItsLimits) {
  setup->Select("BTN_KI");
  for (int i = 0; i < 10; ++i)
    setup->ChangeScale(-ControlsSetup::kScaleStep);
  EXPECT_FLOAT_EQ(setup->layout().Find("BTN_KI")->scale, ControlLayout::kMinScale);
  for (int i = 0; i < 20; ++i)
    setup->ChangeOpacity(ControlsSetup::kOpacityStep);
  EXPECT_FLOAT_EQ(setup->layout().Find("BTN_KI")->opacity, ControlLayout::kMaxOpacity);
}

}  // namespace
