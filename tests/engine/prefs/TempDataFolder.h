#pragma once
// A fresh data folder per test: the stores, the clock and the fault hook start clean and the folder
// is removed afterwards.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine::testsupport {

inline void ForgetStores() {
  PlayerPrefs::Reload();
  SecurePrefs::Reload();
  Clock::Reload();
}

class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-prefs-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    DataFolder::SetPath(folder_);
    ForgetStores();
    Clock::SetSource(nullptr);
    Clock::SetMonotonicSource(nullptr);
    AtomicFile::SetBeforeRenameHook(nullptr);
    Log::Clear();
  }

  void TearDown() override {
    AtomicFile::SetBeforeRenameHook(nullptr);
    Clock::SetSource(nullptr);
    Clock::SetMonotonicSource(nullptr);
    ForgetStores();  // drop pending changes so nothing is written into the removed folder
    DataFolder::SetPath({});
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // A restart as far as the stores are concerned: memory is dropped, files are read again.
  static void Restart() { ForgetStores(); }

  std::filesystem::path File(const std::string& name) const { return folder_ / name; }

  // Names in the folder that start with `prefix`.
  std::vector<std::string> FilesStartingWith(const std::string& prefix) const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
      std::string name = entry.path().filename().string();
      if (name.rfind(prefix, 0) == 0) names.push_back(name);
    }
    return names;
  }

  static unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return 0;
    return info.st_mode & 0777;
  }

  std::filesystem::path folder_;
};

// Sets the umask for one scope so tests can show permissions do not come from it.
class ScopedUmask {
 public:
  explicit ScopedUmask(mode_t mask) : previous_(::umask(mask)) {}
  ~ScopedUmask() { ::umask(previous_); }
  ScopedUmask(const ScopedUmask&) = delete;
  ScopedUmask& operator=(const ScopedUmask&) = delete;

 private:
  mode_t previous_;
};

}  // namespace engine::testsupport
