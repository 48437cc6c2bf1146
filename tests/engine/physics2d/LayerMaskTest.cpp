/*
 * Checks the lookup between layer names, layer numbers and mask bits, which is driven by a
 * Settings/Layers.json file under the resource root. One fixture points the root at the game's own
 * content and tests lookups in both directions. The other writes a broken file into a temporary
 * folder, points the root there and expects each lookup to find nothing and the error to be logged
 * once. The root is shared state, so both fixtures save it and put it back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics2d/LayerMask.h"
#include "engine/resources/Resources.h"

using namespace engine;

namespace {

// The game's content folder is found relative to the test content folder, whose path comes in as a
// macro.
const std::filesystem::path kGameContent =
    std::filesystem::path(VALDROME_TEST_CONTENT_DIR) / ".." / ".." / "content";

class LayerMaskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previousRoot = Resources::Root();
    Resources::SetRoot(kGameContent);
  }
  // Without this, later tests in the same process would load from the game's content.
  void TearDown() override { Resources::SetRoot(previousRoot); }
  Engine engine;
  std::filesystem::path previousRoot;
};

TEST_F(LayerMaskTest, GameLayersResolveBothWays) {
  for (const char* name : {"Default", "TransparentFX", "IgnoreRaycast", "Water", "UI", "Stage", "PlayerBody",
                           "EnemyBody", "PlayerHitArea", "EnemyHitArea", "Skill", "FX"}) {
    const int layer = LayerMask::NameToLayer(name);
    // These two stop the test, since looking up a name for a number out of range would tell
    // nothing more.
    ASSERT_GE(layer, 0) << name;
    ASSERT_LT(layer, 32) << name;
    EXPECT_EQ(LayerMask::LayerToName(layer), name);
  }
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
}

TEST_F(LayerMaskTest, MasksCombineNamedLayers) {
  const int body = LayerMask::NameToLayer("PlayerBody");
  const int enemy = LayerMask::NameToLayer("EnemyBody");
  const LayerMaskBits mask = LayerMask::GetMask({"PlayerBody", "EnemyBody"});
  EXPECT_EQ(mask, (1u << body) | (1u << enemy));
  EXPECT_TRUE(LayerMask::Contains(mask, body));
  EXPECT_TRUE(LayerMask::Contains(mask, enemy));
  EXPECT_FALSE(LayerMask::Contains(mask, LayerMask::NameToLayer("Stage")));
  // The overload that takes a vector must give the same bits as the braced list.
  EXPECT_EQ(LayerMask::GetMask(std::vector<std::string>{"PlayerBody", "EnemyBody"}), mask);
}

TEST_F(LayerMaskTest, UnknownNamesAndNumbers) {
  EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
  EXPECT_EQ(LayerMask::NameToLayer(""), -1);  // unused slots have no name to find
  EXPECT_EQ(LayerMask::LayerToName(-1), "");
  EXPECT_EQ(LayerMask::LayerToName(32), "");
  // Slot 31 is within range but has no name in the game's file, so it answers like a number out of
  // range.
  EXPECT_EQ(LayerMask::LayerToName(31), "");
  Log::Clear();
  // An unknown name adds no bit and logs a warning, while the other names in the list still count.
  EXPECT_EQ(LayerMask::GetMask({"Stage", "NoSuchLayer"}), LayerMask::GetMask({"Stage"}));
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "NoSuchLayer"));
  // A mask has 32 bits, so 32 and -1 are in no mask, not even kAll. Shifting by such a number
  // would be undefined in C++.
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kAll, 32));
  EXPECT_FALSE(LayerMask::Contains(LayerMask::kAll, -1));
  EXPECT_TRUE(LayerMask::Contains(LayerMask::kAll, 31));
}

struct BadTable {
  const char* name;
  const char* json;
  const char* expectedInError;
};
void PrintTo(const BadTable& c, std::ostream* os) {
  *os << c.name;
}

class BadLayerFileTest : public ::testing::TestWithParam<BadTable> {
 protected:
  void SetUp() override {
    // The case name is part of the folder name, which keeps the cases apart.
    dir = std::filesystem::temp_directory_path() / ("valdrome_layers_" + std::string(GetParam().name));
    std::filesystem::create_directories(dir / "Settings");
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the root changes.
    std::ofstream(dir / "Settings" / "Layers.json") << GetParam().json;
    previousRoot = Resources::Root();
    Resources::SetRoot(dir);
    Log::Clear();
  }
  void TearDown() override {
    // The root moves away first, so it does not point at a folder that is gone.
    Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
  }
  Engine engine;
  std::filesystem::path dir;
  std::filesystem::path previousRoot;
};

TEST_P(BadLayerFileTest, ReportsFileAndPathAndFindsNothing) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), -1);
  EXPECT_EQ(LayerMask::GetMask({"Default"}), 0u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "Layers.json")) << GetParam().name;
  EXPECT_TRUE(Log::Contains(LogLevel::Error, GetParam().expectedInError)) << GetParam().name;
  // Reported once, not on every lookup.
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

// Makes the names L0 to L32, one more than the 32 bits of a mask can hold.
std::string ThirtyThree() {
  std::string s = R"({"layers": [)";
  for (int i = 0; i < 33; ++i)
    s += (i == 0 ? "" : ",") + std::string("\"L") + std::to_string(i) + "\"";
  return s + "]}";
}

// The table row keeps just the pointer from c_str(), so the string has to live as long as the
// tests.
const std::string kTooMany = ThirtyThree();

// The expected paths count entries from zero: in "twice" the second FX is entry 2, and that repeat
// is the one reported.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayerFileTest,
    ::testing::Values(BadTable{"not_json", "{ layers: ", "parse"},
                      BadTable{"no_layers", R"({"names": []})", "/layers"},
                      BadTable{"not_array", R"({"layers": "Default"})", "/layers"},
                      BadTable{"number_entry", R"({"layers": ["Default", 4]})", "/layers/1"},
                      BadTable{"twice", R"({"layers": ["Default", "FX", "FX"]})", "/layers/2"},
                      BadTable{"too_many", kTooMany.c_str(), "at most 32"},
                      BadTable{"unknown_key", R"({"layers": [], "extra": 1})", "/extra"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
