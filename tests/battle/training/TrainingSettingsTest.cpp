/*
 * Checks that training settings survive a save and load, and that a missing or damaged file gives
 * the defaults. Each test works in its own temporary folder, created before it and deleted after
 * it. The data folder path and the settings held in memory outlive a test, so teardown resets
 * both. A damaged file must also leave a warning in the log and one renamed file in the folder.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "battle/training/TrainingSettings.h"
#include "engine/core/Log.h"
#include "engine/prefs/DataFolder.h"

namespace {

class TrainingSettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-training-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern;
    // Without this, a warning logged by an earlier test could satisfy the log check.
    engine::Log::Clear();
  }
  void TearDown() override {
    engine::DataFolder::SetPath({});
    TrainingSettings::Forget();
    std::filesystem::remove_all(folder);
  }
  // The temporary stream closes at the end of the statement, so the text is on disk before Load
  // reads it.
  void Write(const std::string& text) const { std::ofstream(folder / TrainingSettings::kFileName) << text; }
  int FilesAside() const {
    int n = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      n += entry.path().filename().string().rfind("training.json.corrupt-", 0) == 0 ? 1 : 0;
    return n;
  }
  std::filesystem::path folder;
};

TEST_F(TrainingSettingsTest, WhatIsSavedLoadsBack) {
  // The dummy mode and damageNumbers differ from their defaults, so a Load that ignored the file
  // would fail.
  TrainingSettings s;
  s.dummy = DummyMode::RECORDED;
  s.refillKi = false;
  s.showHitBoxes = false;
  s.damageNumbers = true;
  ASSERT_TRUE(s.Save(folder));
  EXPECT_EQ(TrainingSettings::Load(folder), s);
}

TEST_F(TrainingSettingsTest, NoFileGivesTheDefaults) {
  const TrainingSettings s = TrainingSettings::Load(folder);
  EXPECT_EQ(s, TrainingSettings{});
  EXPECT_EQ(s.dummy, DummyMode::STAND);
  EXPECT_FALSE(s.damageNumbers);
}

struct DamagedCase {
  const char* name;
  const char* text;
};

void PrintTo(const DamagedCase& c, std::ostream* os) {
  *os << c.name;
}

class TrainingSettingsDamagedTest : public TrainingSettingsTest,
                                    public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(TrainingSettingsDamagedTest, FallsBackToTheDefaultsWithALogLineAndKeepsTheFileAside) {
  Write(GetParam().text);
  EXPECT_EQ(TrainingSettings::Load(folder), TrainingSettings{});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "training settings"));
  EXPECT_EQ(FilesAside(), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TrainingSettingsDamagedTest,
                         ::testing::Values(DamagedCase{"NotJson", "{\"dummy\": \"BLOCK_A"},
                                           DamagedCase{"NotAnObject", "[1, 2]"},
                                           DamagedCase{"UnknownMode", "{\"dummy\": \"DANCE\"}"},
                                           DamagedCase{"WrongKind", "{\"refillHp\": 3}"},
                                           DamagedCase{"UnknownKey", "{\"speed\": true}"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingSettingsTest, TheRunsSettingsFollowTheDataFolder) {
  engine::DataFolder::SetPath(folder);
  TrainingSettings::Current().dummy = DummyMode::COUNTER;
  TrainingSettings::SaveCurrent();
  // Drops the settings in memory, so Current has to read the file; otherwise the check would pass
  // with nothing saved.
  TrainingSettings::Forget();
  EXPECT_EQ(TrainingSettings::Current().dummy, DummyMode::COUNTER);
}

}  // namespace
