/*
 * Checks that a file written through AtomicFile holds either its old contents or the complete new
 * ones. Data goes to the path given by TempPathFor and is then renamed over the target; a hook
 * called just before the rename lets a test stop there, as a crash would. Errors go to the
 * caller's string if one is passed and otherwise to the log, so the tests look in both. Reading,
 * file modes and moving broken files aside are covered too.
 */
#include "engine/prefs/AtomicFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>

#include "TempDataFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testsupport::ScopedUmask;
using testsupport::TempDataFolder;

class AtomicFileTest : public TempDataFolder {
 protected:
  // Puts bytes on disk without going through AtomicFile, to set up a state it must cope with. The
  // temporary stream closes at the end of the statement, so the bytes are there for the next one.
  static void WriteRaw(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
};

TEST_F(AtomicFileTest, RoundTripsArbitraryBytesAndReplacesPreviousContents) {
  // The explicit length of 5 keeps the embedded zero byte, which would otherwise end the string
  // after "a". The short text after the 100000 bytes shows that no tail of a longer file is left
  // behind.
  const std::string cases[] = {"", "hello", std::string("a\0b\xff\n", 5), std::string(100000, 'x'), "short"};
  const auto path = File("blob.bin");
  for (const std::string& bytes : cases) {
    std::string error;
    ASSERT_TRUE(AtomicFile::WriteAtomically(path, bytes, &error)) << error;
    EXPECT_EQ(AtomicFile::ReadFile(path), bytes);
    EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));
  }
}

TEST_F(AtomicFileTest, MissingFileReadsAsNulloptWithoutError) {
  std::string error;
  // An empty error is what tells a file that does not exist from one that could not be read.
  EXPECT_EQ(AtomicFile::ReadFile(File("nope.json"), &error), std::nullopt);
  EXPECT_TRUE(error.empty());
}

TEST_F(AtomicFileTest, WriteIntoMissingFolderFailsNamingTheFile) {
  const auto path = File("no-such-folder") / "prefs.json";
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteAtomically(path, "x", &error));
  // The message names the temporary file because that is the one created first; the target itself
  // is not touched yet.
  EXPECT_NE(error.find("no-such-folder/prefs.json.tmp"), std::string::npos) << error;

  // Without an error string the same message goes to the log.
  EXPECT_FALSE(AtomicFile::WriteAtomically(path, "x", nullptr));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "no-such-folder/prefs.json.tmp"));
}

TEST_F(AtomicFileTest, InterruptedBeforeRenameKeepsPreviousFileAndNextWriteRecovers) {
  const auto path = File("save.dat");
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, "old", nullptr));

  std::filesystem::path seen;
  // Returning false abandons the write with the temporary file complete and the target untouched.
  AtomicFile::SetBeforeRenameHook([&](const std::filesystem::path& target) {
    seen = target;
    return false;
  });
  std::string error;
  EXPECT_FALSE(AtomicFile::WriteAtomically(path, "new", &error));
  EXPECT_EQ(seen, path);
  EXPECT_NE(error.find("save.dat"), std::string::npos) << error;
  EXPECT_EQ(AtomicFile::ReadFile(path), "old");
  EXPECT_EQ(AtomicFile::ReadFile(AtomicFile::TempPathFor(path)), "new");  // as a crash would leave it

  // The hook is static state, so it would stop the following write as well if it stayed set.
  AtomicFile::SetBeforeRenameHook(nullptr);
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, "newer", &error)) << error;
  EXPECT_EQ(AtomicFile::ReadFile(path), "newer");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));
}

TEST_F(AtomicFileTest, StaleTempFileIsNeitherReadNorInTheWay) {
  const auto path = File("prefs.json");
  // It is made read-only below, so that simply opening the leftover for writing would fail for an
  // ordinary user.
  WriteRaw(AtomicFile::TempPathFor(path), "half-written garbage");
  ::chmod(AtomicFile::TempPathFor(path).c_str(), 0400);

  EXPECT_EQ(AtomicFile::ReadFile(path), std::nullopt);
  std::string error;
  ASSERT_TRUE(AtomicFile::WriteAtomically(path, "{}", &error)) << error;
  EXPECT_EQ(AtomicFile::ReadFile(path), "{}");
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(path)));
}

TEST_F(AtomicFileTest, FilesAreOwnerOnlyWhateverTheUmask) {
  // A mask of 0 removes no permission bits, so the 0600 below has to come from AtomicFile itself.
  ScopedUmask open(0);
  const auto fresh = File("fresh.dat");
  ASSERT_TRUE(AtomicFile::WriteAtomically(fresh, "x", nullptr));
  EXPECT_EQ(ModeOf(fresh), 0600u);

  const auto wasOpen = File("was-open.dat");
  WriteRaw(wasOpen, "x");
  ::chmod(wasOpen.c_str(), 0666);
  // The rename puts a new file in place of the old one, so the 0666 mode is not carried over.
  ASSERT_TRUE(AtomicFile::WriteAtomically(wasOpen, "y", nullptr));
  EXPECT_EQ(ModeOf(wasOpen), 0600u);
}

TEST_F(AtomicFileTest, MoveAsideKeepsEveryCopyUnderADistinctDatedName) {
  const auto path = File("prefs.json");
  // The optional last number keeps names apart when copies are made within the same second, which
  // these quick rounds are likely to do.
  const std::regex pattern(R"(prefs\.json\.corrupt-\d{8}-\d{6}(-\d+)?)");
  std::set<std::string> names;
  for (int i = 0; i < 3; ++i) {
    const std::string contents = fmt::format("broken {}", i);
    WriteRaw(path, contents);
    // Cleared each round, so the log checks below cannot be met by a message from an earlier one.
    Log::Clear();
    auto moved = AtomicFile::MoveAside(path, "not JSON");
    ASSERT_TRUE(moved.has_value());
    const std::string name = moved->filename().string();
    EXPECT_TRUE(std::regex_match(name, pattern)) << name;
    EXPECT_EQ(AtomicFile::ReadFile(*moved), contents);
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, path.string()));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "not JSON"));
    names.insert(name);
  }
  EXPECT_EQ(names.size(), 3u);
}

TEST_F(AtomicFileTest, MoveAsideOfMissingFileFailsAndSaysSo) {
  EXPECT_EQ(AtomicFile::MoveAside(File("ghost.dat")), std::nullopt);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "ghost.dat"));
}

}  // namespace
}  // namespace engine
