/*
 * Checks PlayerPrefs as a store of typed values kept in one JSON file in the data folder. Setters
 * change values in memory, and Save writes them through AtomicFile if something changed. Restart
 * stands for a new run of the game: values seen after it must have come from disk. Other tests
 * damage the file or stop a write just before its rename, then check which values survive and what
 * was logged.
 */
#include "engine/prefs/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

using testsupport::TempDataFolder;

class PlayerPrefsTest : public TempDataFolder {
 protected:
  std::filesystem::path PrefsFile() const { return File(PlayerPrefs::kFileName); }
  // Goes around PlayerPrefs, so the text has to be in place before the store is first read, or be
  // followed by a fresh read.
  void WritePrefsFile(const std::string& text) const { std::ofstream(PrefsFile(), std::ios::binary) << text; }

  // Counts atomic writes reaching the rename step.
  int* CountWrites() {
    writes_ = 0;
    // Returning true lets the rename go ahead, so counted saves still succeed. The hook holds this
    // fixture's pointer and must not outlive it.
    AtomicFile::SetBeforeRenameHook([this](const std::filesystem::path&) {
      ++writes_;
      return true;
    });
    return &writes_;
  }

  // A member and not a local, so the pointer handed out by CountWrites stays valid for the whole
  // test.
  int writes_ = 0;
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartAndMissingKeysGiveDefaults) {
  PlayerPrefs::SetInt("SoundOn", 0);
  PlayerPrefs::SetInt("Negative", -123456);
  PlayerPrefs::SetFloat("Volume", 0.35f);
  // Quotes and a newline need escaping in JSON, and the last two bytes are one UTF-8 character, so
  // all three must come back unchanged.
  PlayerPrefs::SetString("Name", "Kai \"the\" Swift\n\xc3\xa9");
  PlayerPrefs::SetString("Empty", "");
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();

  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 0);
  EXPECT_EQ(PlayerPrefs::GetInt("Negative"), -123456);
  // Compared exactly: the saved text must hold enough digits to give back the very same float.
  EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.35f);
  EXPECT_EQ(PlayerPrefs::GetString("Name"), "Kai \"the\" Swift\n\xc3\xa9");
  EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
  // An empty string is a stored value, so the fallback is not used.
  EXPECT_EQ(PlayerPrefs::GetString("Empty", "fallback"), "");

  EXPECT_FALSE(PlayerPrefs::HasKey("MusicOn"));
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn", 1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("MusicOn"), 0);
  EXPECT_EQ(PlayerPrefs::GetFloat("Gamma", 2.2f), 2.2f);
  EXPECT_EQ(PlayerPrefs::GetString("Missing", "none"), "none");
}

TEST_F(PlayerPrefsTest, GetterOfAnotherTypeGivesItsDefault) {
  // The two large numbers lie outside the 32-bit int range, which ends at 2147483647, so GetInt
  // must give its default and not a truncated value. As a float 5000000000 is exact, being 9765625
  // times 512, which is why the table can compare it directly.
  WritePrefsFile(R"({"int": 7, "float": 2.5, "text": "12", "flag": true, "big": 5000000000,
                     "small": -5000000000, "list": [1]})");
  struct Case {
    const char* key;
    int asInt;
    float asFloat;
    const char* asString;
  };
  // Defaults used below: int -1, float -1.5, string "def".
  const Case cases[] = {
      {"int", 7, 7.0f, "def"},  // an int reads as a float too
      {"float", -1, 2.5f, "def"}, {"text", -1, -1.5f, "12"},   {"flag", -1, -1.5f, "def"},
      {"big", -1, 5e9f, "def"},   {"small", -1, -5e9f, "def"}, {"list", -1, -1.5f, "def"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The key exists whatever its type; a default from a getter does not mean that the key is
    // missing.
    EXPECT_TRUE(PlayerPrefs::HasKey(c.key));
    EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), c.asInt);
    EXPECT_EQ(PlayerPrefs::GetFloat(c.key, -1.5f), c.asFloat);
    EXPECT_EQ(PlayerPrefs::GetString(c.key, "def"), c.asString);
  }
}

TEST_F(PlayerPrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  int* writes = CountWrites();
  // Saving an untouched store succeeds without even creating the file.
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*writes, 0);
  EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

  PlayerPrefs::SetInt("GAME_DIFF", 2);
  // Two changes before one Save lead to a single write.
  PlayerPrefs::SetInt("GAME_DIFF", 1);
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*writes, 1);

  PlayerPrefs::SetInt("GAME_DIFF", 1);  // same value: nothing to write
  // Removing a key that is not there leaves the store unchanged, so it does not call for a write
  // either.
  PlayerPrefs::DeleteKey("absent");
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(*writes, 1);

  PlayerPrefs::SetInt("GAME_DIFF", 0);
  PlayerPrefs::Reload();  // unsaved changes are dropped
  // The unsaved 0 is gone and the 1 from the last write is read back.
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_DIFF"), 1);
}

TEST_F(PlayerPrefsTest, DeletionsPersist) {
  PlayerPrefs::SetInt("a", 1);
  PlayerPrefs::SetInt("b", 2);
  PlayerPrefs::SetInt("c", 3);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::DeleteKey("b");
  // Saved separately from the first write, so after Restart the absence of "b" can only come from
  // the file.
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_TRUE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("b"));

  PlayerPrefs::DeleteAll();
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_FALSE(PlayerPrefs::HasKey("a"));
  EXPECT_FALSE(PlayerPrefs::HasKey("c"));
}

TEST_F(PlayerPrefsTest, NonFiniteFloatIsRefused) {
  PlayerPrefs::SetFloat("Volume", 0.5f);
  // JSON has no notation for NaN or infinity, so such a value is turned down with a warning and
  // the earlier 0.5 stays.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    PlayerPrefs::SetFloat("Volume", bad);
    EXPECT_EQ(PlayerPrefs::GetFloat("Volume"), 0.5f);
  }
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, "Volume"));
}

TEST_F(PlayerPrefsTest, CorruptFileIsMovedAsideAndReadAsEmpty) {
  // The first three do not parse: plain words, nothing at all, and an object cut off before its
  // brace. The last two are valid JSON, but their root is not an object, so they cannot hold keys.
  const char* contents[] = {"not json at all", "", "{\"SoundOn\": 1", "[1, 2, 3]", "\"text\""};
  for (const char* text : contents) {
    SCOPED_TRACE(text);
    // Drops the values of the previous round, so that the text written below is really read.
    Restart();
    // Removes the copy left by the previous round, because exactly one is expected further down.
    for (const auto& name : FilesStartingWith("prefs.json.corrupt-"))
      std::filesystem::remove(File(name));
    Log::Clear();
    WritePrefsFile(text);

    // This first access reads the file and moves it aside; the log and file checks below depend on
    // it having run.
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 1);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, PrefsFile().string()));
    const auto aside = FilesStartingWith("prefs.json.corrupt-");
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(AtomicFile::ReadFile(File(aside[0])), text);
    EXPECT_FALSE(std::filesystem::exists(PrefsFile()));

    // After the move the store starts empty but works as usual, and a new file takes the old name.
    PlayerPrefs::SetInt("SoundOn", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 0);
  }
}

TEST_F(PlayerPrefsTest, InterruptedSaveLeavesPreviousValuesReadable) {
  PlayerPrefs::SetInt("CurDay", 40);
  ASSERT_TRUE(PlayerPrefs::Save());

  PlayerPrefs::SetInt("CurDay", 41);
  // Stops the save once the temporary file is written, leaving 41 there and 40 in the real file.
  AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  EXPECT_FALSE(PlayerPrefs::Save());
  EXPECT_TRUE(Log::Contains(LogLevel::Error, PrefsFile().string()));
  AtomicFile::SetBeforeRenameHook(nullptr);

  Restart();  // the crash: what is on disk is what counts
  // The leftover holds the newer value, yet it is not read: only a finished rename makes a save
  // count.
  EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathFor(PrefsFile())));
  EXPECT_EQ(PlayerPrefs::GetInt("CurDay"), 40);

  PlayerPrefs::SetInt("CurDay", 42);
  ASSERT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("CurDay"), 42);
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(PrefsFile())));
}

TEST_F(PlayerPrefsTest, FailedSaveKeepsChangesPendingForTheNextSave) {
  PlayerPrefs::SetInt("Rated", 1);
  AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  EXPECT_FALSE(PlayerPrefs::Save());
  AtomicFile::SetBeforeRenameHook(nullptr);
  // No setter runs between the two saves, so this one writes only because the failed save left the
  // change pending.
  EXPECT_TRUE(PlayerPrefs::Save());
  Restart();
  EXPECT_EQ(PlayerPrefs::GetInt("Rated"), 1);
}

TEST_F(PlayerPrefsTest, MovingTheDataFolderSavesPendingChangesWhereTheyWereMade) {
  PlayerPrefs::SetInt("GAME_DIFF", 2);  // not saved yet
  const auto other = folder_ / "other";
  // The pending 2 belongs to the folder it was set in. It must be written there and must not turn
  // up in the new one.
  DataFolder::SetPath(other);
  EXPECT_FALSE(PlayerPrefs::HasKey("GAME_DIFF"));
  PlayerPrefs::SetInt("GAME_DIFF", 1);
  ASSERT_TRUE(PlayerPrefs::Save());

  DataFolder::SetPath(folder_);
  // Read without a Save having been called for this folder, so the move itself must have stored
  // the value.
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_DIFF"), 2);
  DataFolder::SetPath(other);
  EXPECT_EQ(PlayerPrefs::GetInt("GAME_DIFF"), 1);
  DataFolder::SetPath(folder_);
}

}  // namespace
}  // namespace engine
