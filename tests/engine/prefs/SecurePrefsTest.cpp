/*
 * Drives the static SecurePrefs store through set, flush and restart cycles, then inspects the
 * files left in the test's own folder. SetString and DeleteKey change memory, Flush carries the
 * changes to disk, and Restart drops memory so that the next lookup has to load the files again.
 * Damage is done with WriteBytes between a flush and a restart, so the order of those calls
 * matters in each test. Failed writes are simulated with the AtomicFile rename hook, which must be
 * cleared before a later flush can succeed.
 */
#include "engine/prefs/SecurePrefs.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <random>

#include "TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"

namespace engine {
namespace {

using testsupport::ScopedUmask;
using testsupport::TempDataFolder;

// The plaintext test searches the data file for pieces of this text (unlockCharacter, 1250,
// codeVersion). If they change here, change them there too, or that search proves nothing.
constexpr const char* kSaveJson =
    R"({"codeVersion":2,"unlockCharacter":[1,4,6],"power":1250,"money":0,"bossData":{"bossID":3}})";

// Reproducible filler bytes.
std::string RandomBytes(std::size_t n, unsigned seed) {
  // A fixed seed makes the result repeatable, so a test can call this again with the same
  // arguments to get the bytes it expects, instead of keeping a copy.
  std::mt19937 rng(seed);
  std::string out(n, '\0');
  for (char& c : out)
    c = static_cast<char>(rng() & 0xff);
  return out;
}

class SecurePrefsTest : public TempDataFolder {
 protected:
  // Built on folder_, so it does not follow a DataFolder::SetPath to another folder.
  std::filesystem::path DataFile() const { return File(SecurePrefs::kDataFileName); }
  std::filesystem::path KeyFile() const { return File(SecurePrefs::kKeyFileName); }

  // No value from ReadFile becomes an empty string, which looks the same as an empty file. Tests
  // that care about the difference check the size or std::filesystem::exists.
  std::string ReadBytes(const std::filesystem::path& path) const {
    return AtomicFile::ReadFile(path).value_or("");
  }
  // Writes straight to the target, past AtomicFile and its hook. The temporary stream closes at
  // the end of the statement, so the bytes are in the file before a following Restart.
  void WriteBytes(const std::filesystem::path& path, const std::string& bytes) const {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
  }

  // Flushes a save record and returns what landed in secure.dat.
  std::string StoreSave() {
    SecurePrefs::SetString("SAVE_GAME_DATA", kSaveJson);
    SecurePrefs::SetString("TOURNAMENT_DATA", "{\"currentRound\":1}");
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so cannot be
    // used in a function that returns a string.
    EXPECT_TRUE(SecurePrefs::Flush());
    return ReadBytes(DataFile());
  }
};

TEST_F(SecurePrefsTest, ValuesSurviveARestartAndMissingKeysGiveDefaults) {
  SecurePrefs::SetString("SAVE_GAME_DATA", kSaveJson);
  SecurePrefs::SetString("Empty", "");
  // The explicit length keeps the NUL and the b. Built from the literal alone, the string would
  // end after the a.
  SecurePrefs::SetString("Binary", std::string("a\0b", 3));
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();

  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), kSaveJson);
  EXPECT_TRUE(SecurePrefs::HasKey("Empty"));
  // The default x tells a stored empty value from a missing one, which would give x.
  EXPECT_EQ(SecurePrefs::GetString("Empty", "x"), "");
  EXPECT_EQ(SecurePrefs::GetString("Binary"), std::string("a\0b", 3));
  EXPECT_FALSE(SecurePrefs::HasKey("TOURNAMENT_DATA"));
  EXPECT_EQ(SecurePrefs::GetString("TOURNAMENT_DATA"), "");
  EXPECT_EQ(SecurePrefs::GetString("TOURNAMENT_DATA", "none"), "none");

  SecurePrefs::DeleteKey("SAVE_GAME_DATA");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
  EXPECT_TRUE(SecurePrefs::HasKey("Empty"));
}

TEST_F(SecurePrefsTest, UnflushedChangesAreNotOnDisk) {
  SecurePrefs::SetString("SAVE_GAME_DATA", kSaveJson);
  Restart();
  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
  // Checked after the lookup, so it also shows that reading an absent store does not create the
  // file.
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
}

TEST_F(SecurePrefsTest, DataFileNeverHoldsThePlaintextAndEveryWriteUsesAFreshNonce) {
  const std::string first = StoreSave();
  ASSERT_FALSE(first.empty());
  for (const char* needle : {"SAVE_GAME_DATA", "TOURNAMENT_DATA", "unlockCharacter", "1250", "codeVersion"}) {
    EXPECT_EQ(first.find(needle), std::string::npos) << needle;
  }
  // rfind with position 0 is a starts-with test. The seven letters fill bytes 0 to 6, and byte 7
  // sits between them and the nonce.
  EXPECT_EQ(first.rfind("VALDSEC", 0), 0u);

  // Same contents written again: the nonce (bytes 8..31) and so the ciphertext differ.
  SecurePrefs::SetString("SAVE_GAME_DATA", "changed");
  // Going through another value gives the flush a real change to write, whatever the store does
  // when a key is set to the value it already has.
  SecurePrefs::SetString("SAVE_GAME_DATA", kSaveJson);
  ASSERT_TRUE(SecurePrefs::Flush());
  const std::string second = ReadBytes(DataFile());
  ASSERT_EQ(second.size(), first.size());
  EXPECT_NE(second.substr(8, 24), first.substr(8, 24));
  EXPECT_NE(second.substr(32), first.substr(32));
}

TEST_F(SecurePrefsTest, KeyIsThirtyTwoOwnerOnlyBytesAndNeverLogged) {
  // With a mask of 0 no permission bits are removed, so a file created with the usual 0666 would
  // show up as 0666. The 0600 below has to be set by the store itself.
  ScopedUmask open(0);
  StoreSave();
  const std::string key = ReadBytes(KeyFile());
  EXPECT_EQ(key.size(), 32u);
  EXPECT_EQ(ModeOf(KeyFile()), 0600u);
  EXPECT_EQ(ModeOf(DataFile()), 0600u);

  // A second install gets its own key.
  const auto otherFolder = folder_ / "other";
  // The test does not create this folder, so the flush has to. It lies inside folder_ and is
  // removed with it.
  DataFolder::SetPath(otherFolder);
  SecurePrefs::SetString("k", "v");
  ASSERT_TRUE(SecurePrefs::Flush());
  EXPECT_NE(ReadBytes(otherFolder / SecurePrefs::kKeyFileName), key);
  DataFolder::SetPath(folder_);

  std::string hex;
  for (unsigned char c : key)
    hex += fmt::format("{:02x}", c);
  for (const LogEntry& entry : Log::Entries()) {
    EXPECT_EQ(entry.message.find(key), std::string::npos);
    EXPECT_EQ(entry.message.find(hex), std::string::npos);
  }
}

TEST_F(SecurePrefsTest, OpenKeyFileIsRestrictedToItsOwner) {
  StoreSave();
  ::chmod(KeyFile().c_str(), 0644);
  Restart();
  // The old value still being readable shows that the key was kept and only its mode was
  // tightened.
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), kSaveJson);
  EXPECT_EQ(ModeOf(KeyFile()), 0600u);
  EXPECT_TRUE(Log::Contains(LogLevel::Warning, KeyFile().string()));
}

// One way to damage a data file. The test calls apply once to write the damage and again to
// compare it with the moved file, so it must give the same bytes for the same input.
struct Tamper {
  const char* name;
  std::function<std::string(const std::string& bytes)> apply;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in place of a raw byte
// dump.
void PrintTo(const Tamper& c, std::ostream* os) {
  *os << c.name;
}

// WithParamInterface is used because the fixture already derives from ::testing::Test.
// TestWithParam would bring in a second copy of that base.
class SecurePrefsTamperTest : public SecurePrefsTest, public ::testing::WithParamInterface<Tamper> {};

TEST_P(SecurePrefsTamperTest, DamagedFileIsMovedAsideLoggedAndReadAsAbsent) {
  const std::string original = StoreSave();
  WriteBytes(DataFile(), GetParam().apply(original));
  Restart();
  // Loading happens at the first lookup after a restart, so the expected error is logged after
  // this clear.
  Log::Clear();

  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA", "absent"), "absent");
  EXPECT_TRUE(Log::Contains(LogLevel::Error, DataFile().string()));
  EXPECT_FALSE(std::filesystem::exists(DataFile()));
  const auto aside = FilesStartingWith("secure.dat.corrupt-");
  // Exactly one copy, although two lookups have run: the second must not move anything again.
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadBytes(File(aside[0])), GetParam().apply(original));

  // The store carries on: the next write and read work.
  SecurePrefs::SetString("SAVE_GAME_DATA", "fresh");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "fresh");
}

// Toggles the lowest bit, so the byte changes while the length stays the same: V (0x56) becomes W
// (0x57). The index must be below the size.
std::string Flip(const std::string& bytes, std::size_t index) {
  std::string out = bytes;
  out[index] = static_cast<char>(out[index] ^ 0x01);
  return out;
}

// The flips walk through the layout: magic at 0, version at 7, nonce from 8, ciphertext from 32
// and the final byte. The cuts at 8 and 32 end exactly on a boundary. Index 40 needs a file of at
// least 41 bytes. The last argument turns each name into a test name suffix, so names must be
// unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Damage, SecurePrefsTamperTest,
    ::testing::Values(
        Tamper{"FlipMagic", [](const std::string& b) { return Flip(b, 0); }},
        Tamper{"FlipVersion", [](const std::string& b) { return Flip(b, 7); }},
        Tamper{"FlipNonce", [](const std::string& b) { return Flip(b, 8); }},
        Tamper{"FlipCiphertext", [](const std::string& b) { return Flip(b, 40); }},
        Tamper{"FlipTag", [](const std::string& b) { return Flip(b, b.size() - 1); }},
        Tamper{"Empty", [](const std::string&) { return std::string(); }},
        Tamper{"HeaderOnly", [](const std::string& b) { return b.substr(0, 8); }},
        Tamper{"HeaderAndNonce", [](const std::string& b) { return b.substr(0, 32); }},
        Tamper{"LastByteCut", [](const std::string& b) { return b.substr(0, b.size() - 1); }},
        Tamper{"ByteAppended", [](const std::string& b) { return b + "x"; }},
        Tamper{"Garbage", [](const std::string&) { return RandomBytes(200, 7); }},
        Tamper{"PlainJson", [](const std::string&) { return std::string(R"({"SAVE_GAME_DATA":"cheat"})"); }}),
    [](const ::testing::TestParamInfo<Tamper>& info) { return std::string(info.param.name); });

TEST_F(SecurePrefsTest, WrongKeyMovesTheDataAsideAndTheNewKeyKeepsWorking) {
  StoreSave();
  // The right length but other bytes, so the key file passes the size check and it is the data
  // that cannot be opened.
  WriteBytes(KeyFile(), RandomBytes(32, 99));
  Restart();

  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
  EXPECT_TRUE(Log::Contains(LogLevel::Error, DataFile().string()));
  EXPECT_EQ(FilesStartingWith("secure.dat.corrupt-").size(), 1u);
  EXPECT_EQ(ReadBytes(KeyFile()), RandomBytes(32, 99));  // a right-sized key is kept

  SecurePrefs::SetString("SAVE_GAME_DATA", "fresh");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "fresh");
}

TEST_F(SecurePrefsTest, WrongSizedKeyIsMovedAsideAndReplaced) {
  // Empty, half as long and one byte too long, against the required 32.
  for (std::size_t size : {std::size_t{0}, std::size_t{16}, std::size_t{33}}) {
    SCOPED_TRACE(size);
    // The counts of moved files below expect exactly one, so copies from the previous size must
    // go. The names are collected before the loop, so removing files does not disturb the
    // directory walk.
    for (const auto& name : FilesStartingWith("secure."))
      std::filesystem::remove(File(name));
    // Drops what the last round left in memory, so that StoreSave starts from nothing.
    Restart();
    StoreSave();
    WriteBytes(KeyFile(), RandomBytes(size, 5));
    Restart();
    Log::Clear();

    EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, KeyFile().string()));
    EXPECT_EQ(FilesStartingWith("secure.key.corrupt-").size(), 1u);
    // The data goes aside as well, since the key that could open it is gone.
    EXPECT_EQ(FilesStartingWith("secure.dat.corrupt-").size(), 1u);
    // No flush has run since the restart, so the replacement key is already written by the lookup.
    const std::string newKey = ReadBytes(KeyFile());
    EXPECT_EQ(newKey.size(), 32u);
    EXPECT_EQ(ModeOf(KeyFile()), 0600u);

    SecurePrefs::SetString("SAVE_GAME_DATA", "fresh");
    ASSERT_TRUE(SecurePrefs::Flush());
    Restart();
    EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "fresh");
    EXPECT_EQ(ReadBytes(KeyFile()), newKey);
  }
}

TEST_F(SecurePrefsTest, InterruptedFlushLeavesThePreviousRecordReadable) {
  SecurePrefs::SetString("SAVE_GAME_DATA", "v1");
  ASSERT_TRUE(SecurePrefs::Flush());

  SecurePrefs::SetString("SAVE_GAME_DATA", "v2");
  // Returning false stops the write after the temp file exists but before it takes the real name,
  // as a crash at that point would.
  AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  EXPECT_FALSE(SecurePrefs::Flush());
  AtomicFile::SetBeforeRenameHook(nullptr);

  // Also drops v2, which is still pending in memory, so the value below can only come from disk.
  Restart();
  EXPECT_TRUE(std::filesystem::exists(AtomicFile::TempPathFor(DataFile())));
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "v1");
  EXPECT_TRUE(FilesStartingWith("secure.dat.corrupt-").empty());

  SecurePrefs::SetString("SAVE_GAME_DATA", "v3");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "v3");
}

TEST_F(SecurePrefsTest, InterruptedFirstKeyWriteLeavesNoHalfKey) {
  SecurePrefs::SetString("SAVE_GAME_DATA", "v1");
  AtomicFile::SetBeforeRenameHook([](const std::filesystem::path&) { return false; });
  EXPECT_FALSE(SecurePrefs::Flush());
  AtomicFile::SetBeforeRenameHook(nullptr);
  // Both files get their real name only through the rename, so neither may exist yet.
  EXPECT_FALSE(std::filesystem::exists(KeyFile()));
  EXPECT_FALSE(std::filesystem::exists(DataFile()));

  EXPECT_TRUE(SecurePrefs::Flush());  // still pending, and now it goes through
  Restart();
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "v1");
}

TEST_F(SecurePrefsTest, StaleTempFilesDoNotMatter) {
  SecurePrefs::SetString("SAVE_GAME_DATA", "v1");
  ASSERT_TRUE(SecurePrefs::Flush());
  WriteBytes(AtomicFile::TempPathFor(DataFile()), RandomBytes(64, 1));
  WriteBytes(AtomicFile::TempPathFor(KeyFile()), RandomBytes(32, 2));
  Restart();

  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "v1");
  SecurePrefs::SetString("SAVE_GAME_DATA", "v2");
  ASSERT_TRUE(SecurePrefs::Flush());
  Restart();
  EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), "v2");
  // The flush wrote through the same temp path and renamed it away, taking the stale file with it.
  EXPECT_FALSE(std::filesystem::exists(AtomicFile::TempPathFor(DataFile())));
  EXPECT_TRUE(FilesStartingWith("secure.dat.corrupt-").empty());
}

}  // namespace
}  // namespace engine
