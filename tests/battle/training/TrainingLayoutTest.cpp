// The on-screen controls' layout: what is refused, and what is stored.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include "TestNames.h"
#include "battle/controls/ControlLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"

namespace {

class TrainingLayoutTest : public ::testing::Test {
 protected:
  // The data folder is set before the prefs are reloaded, so that no layout stored elsewhere is
  // read. The count of shipped controls stops a test from running on a layout that failed to load.
  void SetUp() override {
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-layout-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    engine::DataFolder::SetPath(folder);
    engine::PlayerPrefs::Reload();
    engine::Log::Clear();
    ASSERT_EQ(ControlLayout::Shipped().controls.size(), 8u);
  }
  void TearDown() override {
    engine::PlayerPrefs::Reload();
    engine::DataFolder::SetPath({});
    std::filesystem::remove_all(folder);
  }
  engine::Engine engine;
  std::filesystem::path folder;
};

// A change to the shipped layout and what the layout then says. The shipped stick sits at
// (196, 168) from the bottom-left with a 236 base (radius 118); attack at 122 left of the right
// edge and 128 up with a 150 disc; block at (-266.6, 81) with a 104 disc, 152.1 from attack.
struct RefusalCase {
  std::string name;
  std::function<void(ControlLayout&)> change;
  // Empty when the layout is accepted.
  std::optional<std::string> problem;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

// Adds the case parameter to the fixture above, so the content root and the empty data folder are
// set up for each case too.
class TrainingLayoutRefusalTest : public TrainingLayoutTest,
                                  public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(TrainingLayoutRefusalTest, RefusesControlsOffTheScreenOrOnEachOther) {
  ControlLayout layout = ControlLayout::Shipped();
  GetParam().change(layout);
  EXPECT_EQ(layout.Problem(), GetParam().problem);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingLayoutRefusalTest,
    ::testing::Values(
        RefusalCase{"Shipped", [](ControlLayout&) {}, std::nullopt},
        RefusalCase{"StickAtTheTopEdge",
                    [](ControlLayout& l) {
                      // 602 + 118 = 720, so the stick just touches the top edge, which is allowed;
                      // one more is past it.
                      l.Find("STICK")->position = {196, 602};
                    },
                    std::nullopt},
        RefusalCase{"StickPastTheTopEdge",
                    [](ControlLayout& l) {
                      l.Find("STICK")->position = {196, 603};
                    },
                    std::string("Stick would leave the screen")},
        RefusalCase{"StickPastTheLeftEdge",
                    [](ControlLayout& l) {
                      // 100 - 118 = -18, past the left edge.
                      l.Find("STICK")->position = {100, 168};
                    },
                    std::string("Stick would leave the screen")},
        RefusalCase{"AttackPastTheBottom",
                    [](ControlLayout& l) {
                      // The disc's radius is 75: 70 - 75 = -5, below the bottom edge.
                      l.Find("BTN_ATK")->position = {-122, 70};
                    },
                    std::string("Attack would leave the screen")},
        // Grown to 150 % its radius is 112.5: 112.5 + 52 > 152.1.
        RefusalCase{"GrownAttackOnBlock", [](ControlLayout& l) { l.Find("BTN_ATK")->scale = 1.5f; },
                    std::string("Attack overlaps Block")},
        // At 120 % it is 90: 90 + 52 < 152.1, and ki blast and teleport, 152.0 away, clear it too.
        RefusalCase{"AttackAtOneTwentyFits", [](ControlLayout& l) { l.Find("BTN_ATK")->scale = 1.2f; },
                    std::nullopt},
        RefusalCase{"KiOntoTeleport",
                    [](ControlLayout& l) {
                      // The move leaves ki blast on the screen, so the overlap is the problem
                      // reported.
                      l.Find("BTN_KI")->position = {-150, 260};
                    },
                    std::string("Ki blast overlaps Teleport")},
        RefusalCase{"EverythingSmall",
                    [](ControlLayout& l) {
                      // Shrinking the discs about unmoved centres can only widen the gaps, so the
                      // smallest size must fit.
                      for (ControlPlacement& p : l.controls)
                        p.scale = ControlLayout::kMinScale;
                    },
                    std::nullopt},
        RefusalCase{"StickOverTheMiddle",
                    [](ControlLayout& l) {
                      // A control may be moved out of its corner, as long as it stays on the
                      // screen and clear of the others.
                      l.Find("STICK")->position = {640, 360};
                    },
                    std::nullopt}),
    [](const auto& info) { return testnames::TestName(info.param.name); });

TEST_F(TrainingLayoutTest, ARefusedLayoutIsNotStoredAndAGoodOneComesBack) {
  ControlLayout layout = ControlLayout::Shipped();
  layout.Find("BTN_ATK")->scale = 1.5f;
  EXPECT_EQ(ControlLayout::Store(layout), std::optional<std::string>("Attack overlaps Block"));
  // Store() reports the problem and writes nothing, so a refused layout leaves no key behind.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(ControlLayout::kPrefsKey));

  layout.Find("BTN_ATK")->scale = 1.2f;
  // Size, opacity and place are each changed, so that all three are seen to survive the reload.
  layout.Find("BTN_ATK")->opacity = 0.4f;
  layout.Find("STICK")->position = {240, 200};
  EXPECT_EQ(ControlLayout::Store(layout), std::nullopt);
  engine::PlayerPrefs::Reload();  // as the next start reads it
  const ControlLayout stored = ControlLayout::Stored();
  EXPECT_EQ(stored.controls, layout.controls);
  // A control left alone comes back at scale 1.
  EXPECT_EQ(stored.Find("BTN_BLOCK")->scale, 1.0f);
}

TEST_F(TrainingLayoutTest, ADamagedOrRefusedStoredLayoutGivesTheShippedOneWithALogLine) {
  // In turn: JSON cut short, a control that does not exist, a scale of 3 above the highest 1.5,
  // and attack moved almost onto block's place at (-266.6, 81). The last is well formed and within
  // the ranges, and is refused for the overlap.
  for (const char* text : {"{\"BTN_ATK\": {\"x\": ", "{\"BTN_NOPE\": {\"x\": 1}}",
                           "{\"BTN_ATK\": {\"scale\": 3}}", "{\"BTN_ATK\": {\"x\": -266, \"y\": 81}}"}) {
    // Cleared each round, so a warning about the text before cannot pass for this one's.
    engine::Log::Clear();
    engine::PlayerPrefs::SetString(ControlLayout::kPrefsKey, text);
    EXPECT_EQ(ControlLayout::Stored().controls, ControlLayout::Shipped().controls) << text;
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "control layout")) << text;
  }
}

// Values out of range go to the nearest end, 0.7 to 1.5 for size and 0.2 to 1 for opacity; one in
// between is kept.
TEST_F(TrainingLayoutTest, SizeAndOpacityStayInTheirRanges) {
  EXPECT_EQ(ControlLayout::ClampScale(0.5f), 0.7f);
  EXPECT_EQ(ControlLayout::ClampScale(1.6f), 1.5f);
  EXPECT_EQ(ControlLayout::ClampScale(1.1f), 1.1f);
  EXPECT_EQ(ControlLayout::ClampOpacity(0.1f), 0.2f);
  EXPECT_EQ(ControlLayout::ClampOpacity(1.2f), 1.0f);
}

}  // namespace
