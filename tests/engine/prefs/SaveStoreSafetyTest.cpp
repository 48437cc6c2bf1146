// The stores never write over a file they could not read, keep what does not open under another name
// with a message naming it, and count every write that failed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {
namespace {

using testsupport::TempDataFolder;

// Ways a store's file can exist and still fail to be read.
struct Unreadable {
  // Also used as the suffix of the test name, so it must be unique and hold only characters that
  // GoogleTest accepts there.
  const char* name;
  bool needsNonRoot;  // file modes do not stop root
  // Expects the file to exist already, since both ways start from a store that was written
  // properly.
  std::function<void(const std::filesystem::path& file)> apply;
};

const Unreadable kUnreadable[] = {
    {"ModeZero", true, [](const std::filesystem::path& file) { std::filesystem::permissions(file, {}); }},
    // Opens, but every read fails; a rename would replace the link, so it shows any write over it.
    {"LinkToAFolder", false,
     [](const std::filesystem::path& file) {
       // The real file moves into a new folder, and a link to that folder takes its name. The
       // rename has to come before the link is made, because the name must be free by then.
       const std::filesystem::path folder = file.parent_path() / "elsewhere";
       std::filesystem::create_directory(folder);
       std::filesystem::rename(file, folder / "kept");
       std::filesystem::create_directory_symlink(folder, file);
     }},
};

// GoogleTest finds this by argument lookup and prints the name for a parameter instead of its raw
// bytes.
void PrintTo(const Unreadable& u, std::ostream* os) {
  *os << u.name;
}

// The file as it stood: its bytes, or for a link the link's target.
std::string Snapshot(const std::filesystem::path& file) {
  // Links are handled first, because the status and permission calls below would follow the link
  // to the folder.
  std::error_code ec;
  if (std::filesystem::is_symlink(file, ec)) return "link to " + std::filesystem::read_symlink(file).string();
  std::filesystem::perms mode = std::filesystem::status(file).permissions();
  // Read permission is added just long enough to take the bytes, then the old mode is put back, so
  // that the store under test still meets an unreadable file.
  std::filesystem::permissions(file, std::filesystem::perms::owner_read, std::filesystem::perm_options::add);
  std::string bytes = AtomicFile::ReadFile(file).value_or("<none>");
  std::filesystem::permissions(file, mode);
  return bytes;
}

class SaveStoreSafetyTest : public TempDataFolder, public ::testing::WithParamInterface<Unreadable> {
 protected:
  void SetUp() override {
    TempDataFolder::SetUp();
    // Skipping in SetUp leaves out the test body, but TearDown still runs and cleans the folder.
    if (GetParam().needsNonRoot && ::geteuid() == 0) GTEST_SKIP() << "root reads files of any mode";
  }
  void TearDown() override {
    // Give the folder back so it can be removed.
    for (const char* name : {SecurePrefs::kDataFileName, SecurePrefs::kKeyFileName, PlayerPrefs::kFileName}) {
      std::error_code ec;
      // A link is passed over, since changing its permissions would change the folder behind it.
      // The error codes keep a failure here from throwing during cleanup.
      if (!std::filesystem::is_symlink(File(name), ec) && std::filesystem::exists(File(name), ec)) {
        std::filesystem::permissions(File(name), std::filesystem::perms::owner_all, ec);
      }
    }
    TempDataFolder::TearDown();
  }

  // Counts the writes that reached the rename of `file`.
  int WritesOf(const std::filesystem::path& file, const std::function<void()>& run) {
    int writes = 0;
    AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& target) {
      // Other files can be written in the same run, such as the key beside the data, so only the
      // rename of the given file counts.
      if (target == file) ++writes;
      return true;
    });
    run();
    // The hook refers to local variables, so it must be removed before this function returns.
    AtomicFile::SetBeforeRenameHook(nullptr);
    return writes;
  }
};

TEST_P(SaveStoreSafetyTest, AnUnreadableSecureStoreIsNeverWrittenOverAndSaysSoOnce) {
  SecurePrefs::SetString("SAVE_GAME_DATA", R"({"power":900})");
  ASSERT_TRUE(SecurePrefs::Flush());
  GetParam().apply(File(SecurePrefs::kDataFileName));
  // Taken after the file was made unreadable, so for a link it records the target and for a plain
  // file the bytes.
  const std::string before = Snapshot(File(SecurePrefs::kDataFileName));
  Restart();
  // Clears earlier messages, so the single error expected below is the one from reading the store.
  Log::Clear();

  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA", "absent"), "absent");
  const std::optional<StoreProblem> problem = SecurePrefs::Problem();
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->kind, StoreProblem::Kind::Unreadable);
  EXPECT_NE(problem->reason.find(File(SecurePrefs::kDataFileName).string()), std::string::npos)
      << problem->reason;

  const int writes = WritesOf(File(SecurePrefs::kDataFileName), [] {
    for (int i = 0; i < 3; ++i) {
      SecurePrefs::SetString("SAVE_GAME_DATA", std::to_string(i));
      EXPECT_FALSE(SecurePrefs::Flush());
    }
  });
  EXPECT_EQ(writes, 0);
  // Each refused Flush counts as a failed write, although none of the three came as far as the
  // rename.
  EXPECT_EQ(SecurePrefs::FailedWrites(), 3);
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);  // said once, when the store was read
  EXPECT_EQ(Snapshot(File(SecurePrefs::kDataFileName)), before);
  // The final dot matches temporary and moved-aside names alike, so neither kind may be left next
  // to the store.
  EXPECT_TRUE(FilesStartingWith("secure.dat.").empty());
}

TEST_P(SaveStoreSafetyTest, AnUnreadableKeyKeepsTheStoreUntouched) {
  SecurePrefs::SetString("SAVE_GAME_DATA", R"({"power":900})");
  ASSERT_TRUE(SecurePrefs::Flush());
  const std::string data = Snapshot(File(SecurePrefs::kDataFileName));
  GetParam().apply(File(SecurePrefs::kKeyFileName));
  Restart();

  // Asked before any getter has run, so Problem has to open the store by itself.
  const std::optional<StoreProblem> problem = SecurePrefs::Problem();
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->kind, StoreProblem::Kind::Unreadable);
  EXPECT_EQ(problem->file, File(SecurePrefs::kKeyFileName));
  SecurePrefs::SetString("SAVE_GAME_DATA", "fresh");
  EXPECT_FALSE(SecurePrefs::Flush());
  // Data that cannot be opened for want of its key may open again once the key is readable.
  // Writing it anew or moving either file would spoil that, so both stay where they are.
  EXPECT_EQ(Snapshot(File(SecurePrefs::kDataFileName)), data);
  EXPECT_TRUE(FilesStartingWith("secure.dat.corrupt-").empty());
  EXPECT_TRUE(FilesStartingWith("secure.key.corrupt-").empty());
}

TEST_P(SaveStoreSafetyTest, UnreadableSettingsAreNeverWrittenOver) {
  PlayerPrefs::SetInt("SoundOn", 0);
  ASSERT_TRUE(PlayerPrefs::Save());
  GetParam().apply(File(PlayerPrefs::kFileName));
  const std::string before = Snapshot(File(PlayerPrefs::kFileName));
  Restart();

  // The saved 0 cannot be read, so the caller's default of 1 comes back.
  EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 1);
  ASSERT_TRUE(PlayerPrefs::Problem().has_value());
  EXPECT_EQ(PlayerPrefs::Problem()->kind, StoreProblem::Kind::Unreadable);
  // Although 1 equals the default just returned, it is still a change, because the store holds no
  // value for the key. That gives Save something to refuse.
  PlayerPrefs::SetInt("SoundOn", 1);
  EXPECT_EQ(WritesOf(File(PlayerPrefs::kFileName), [] { EXPECT_FALSE(PlayerPrefs::Save()); }), 0);
  EXPECT_EQ(PlayerPrefs::FailedWrites(), 1);
  EXPECT_EQ(Snapshot(File(PlayerPrefs::kFileName)), before);
}

INSTANTIATE_TEST_SUITE_P(Unreadable, SaveStoreSafetyTest, ::testing::ValuesIn(kUnreadable),
                         [](const ::testing::TestParamInfo<Unreadable>& info) {
                           return std::string(info.param.name);
                         });

class SaveStoreKeyTest : public TempDataFolder {
 protected:
  void TearDown() override {
    // Read-only mode is static state, so it would carry over into the next test if it were left
    // on.
    SecurePrefs::SetReadOnly(false);
    TempDataFolder::TearDown();
  }
  std::filesystem::path DataFile() const { return File(SecurePrefs::kDataFileName); }
  std::filesystem::path KeyFile() const { return File(SecurePrefs::kKeyFileName); }
  // Leaves a written data file and key for the test to work on. A failed ASSERT here returns from
  // this helper only, not from the test that called it.
  void Store() {
    SecurePrefs::SetString("SAVE_GAME_DATA", R"({"power":900})");
    ASSERT_TRUE(SecurePrefs::Flush());
  }
};

// The old store is kept under a name the message gives, and it opens again with its old key.
TEST_F(SaveStoreKeyTest, AWrongOrLostKeyKeepsTheOldStoreAsideAndNamesIt) {
  struct Case {
    const char* name;
    bool lost;  // the key file is gone rather than replaced
  };
  for (const Case& c : {Case{"wrong", false}, Case{"lost", true}}) {
    SCOPED_TRACE(c.name);
    // Removes the data, the key and any copy set aside in the previous round, so each case starts
    // from nothing.
    for (const auto& name : FilesStartingWith("secure."))
      std::filesystem::remove(File(name));
    Restart();
    Store();
    // Kept in memory because the file is about to be removed or overwritten, and the end of the
    // round needs it again.
    const std::string oldKey = AtomicFile::ReadFile(KeyFile()).value();
    if (c.lost) {
      std::filesystem::remove(KeyFile());
    } else {
      // This key can be read, but it is not the one the store was written with, so the trouble
      // shows only when the data is opened.
      std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << std::string(32, 'k');
    }
    Restart();
    Log::Clear();

    EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
    const std::optional<StoreProblem> problem = SecurePrefs::Problem();
    ASSERT_TRUE(problem.has_value());
    // Unlike an unreadable file, a store that does not fit its key is moved away, which frees the
    // name for a new one.
    EXPECT_EQ(problem->kind, StoreProblem::Kind::MovedAside);
    EXPECT_EQ(problem->aside.parent_path(), folder_);
    // Searching backwards from position 0 can match only at the start, so 0 means the name begins
    // with this text.
    EXPECT_EQ(problem->aside.filename().string().rfind("secure.dat.corrupt-", 0), 0u);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, DataFile().string()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, KeyFile().string()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, problem->aside.filename().string()));

    // Putting the old store and key back brings the record back.
    std::filesystem::rename(problem->aside, DataFile());
    std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << oldKey;
    // The store in memory is still the empty one, so the restored files count only after a fresh
    // read.
    Restart();
    EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), R"({"power":900})");
  }
}

TEST_F(SaveStoreKeyTest, ReadOnlyOpeningRepairsNothing) {
  Store();
  std::ofstream(KeyFile(), std::ios::binary | std::ios::trunc) << std::string(32, 'k');
  const std::string data = AtomicFile::ReadFile(DataFile()).value();
  // There is no Restart here, so changing the mode must itself make the store forget the record it
  // holds in memory; otherwise the key would still be found below.
  SecurePrefs::SetReadOnly(true);

  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
  ASSERT_TRUE(SecurePrefs::Problem().has_value());
  // The same mismatch gives MovedAside in the test above. Here the file may not be moved, so it is
  // reported as one that cannot be read.
  EXPECT_EQ(SecurePrefs::Problem()->kind, StoreProblem::Kind::Unreadable);
  SecurePrefs::SetString("k", "v");
  EXPECT_FALSE(SecurePrefs::Flush());
  EXPECT_EQ(SecurePrefs::FailedWrites(), 0);  // nothing was meant to be written
  EXPECT_EQ(AtomicFile::ReadFile(DataFile()).value(), data);
  EXPECT_TRUE(FilesStartingWith("secure.dat.corrupt-").empty());
}

TEST_F(SaveStoreKeyTest, EveryFailedWriteIsCounted) {
  // Both stores write through AtomicFile, so this one hook stops the two of them.
  AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  SecurePrefs::SetString("SAVE_GAME_DATA", "v1");
  EXPECT_FALSE(SecurePrefs::Flush());
  PlayerPrefs::SetInt("SoundOn", 0);
  EXPECT_FALSE(PlayerPrefs::Save());
  AtomicFile::SetBeforeRenameHook(nullptr);

  EXPECT_EQ(SecurePrefs::FailedWrites(), 1);
  EXPECT_EQ(PlayerPrefs::FailedWrites(), 1);
  // Nothing is set again before this, so the value written is the one left pending by the failed
  // attempt.
  EXPECT_TRUE(SecurePrefs::Flush());
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_EQ(SecurePrefs::FailedWrites(), 1);  // a later success does not hide it
}

}  // namespace
}  // namespace engine
