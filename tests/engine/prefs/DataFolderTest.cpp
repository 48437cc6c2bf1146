/*
 * Checks where the data folder lies by default, when it is created and with which permissions. The
 * default follows environment variables, which ScopedEnv changes and puts back around each case.
 * The other tests point DataFolder at paths inside the fixture's temporary folder. SetPath creates
 * nothing; the first call to Path does, so that is where a failure is reported.
 */
#include "engine/prefs/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "TempDataFolder.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

using testsupport::ScopedUmask;
using testsupport::TempDataFolder;

// Sets or clears one environment variable for a scope.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied before anything changes, since the pointer from getenv may not
    // survive a later setenv or unsetenv.
    if (const char* old = std::getenv(name)) previous_ = old;
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // A variable that was not set before is removed again, not left behind as an empty string.
  ~ScopedEnv() {
    if (previous_) {
      ::setenv(name_, previous_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, possibly over a newer value.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Kept as a pointer, so the name must outlive this object; the callers pass string literals.
  const char* name_;
  std::optional<std::string> previous_;
};

TEST(DataFolderDefault, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* xdg;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data/xdg", "/home/ann", "/data/xdg/valdrome"},
      {nullptr, "/home/ann", "/home/ann/.local/share/valdrome"},
      {"", "/home/ann", "/home/ann/.local/share/valdrome"},
      {"relative/xdg", "/home/ann", "/home/ann/.local/share/valdrome"},  // XDG ignores relative paths
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xdg ? c.xdg : "(unset)");
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected));
  }
}

class DataFolderTest : public TempDataFolder {};

TEST_F(DataFolderTest, CreatesMissingFoldersOwnerOnlyOnFirstUse) {
  // The last mask would turn a requested 0700 into 0500, leaving the owner unable to create the
  // next level inside it. Getting 0700 at both levels therefore needs the mode set regardless of
  // the mask.
  for (mode_t mask : {mode_t{0}, mode_t{022}, mode_t{0277}}) {
    SCOPED_TRACE(mask);
    ScopedUmask umask(mask);
    const auto nested = folder_ / fmt::format("mask{:o}", mask) / "share" / "valdrome";
    DataFolder::SetPath(nested);
    EXPECT_FALSE(std::filesystem::exists(nested));  // nothing happens until it is used
    EXPECT_EQ(DataFolder::Path(), nested);
    EXPECT_TRUE(std::filesystem::is_directory(nested));
    EXPECT_EQ(ModeOf(nested), 0700u);
    EXPECT_EQ(ModeOf(nested.parent_path()), 0700u);
  }
}

TEST_F(DataFolderTest, ExistingFolderKeepsItsPermissions) {
  const auto shared = folder_ / "shared";
  std::filesystem::create_directory(shared);
  ::chmod(shared.c_str(), 0755);
  DataFolder::SetPath(shared);
  EXPECT_EQ(DataFolder::Path(), shared);
  EXPECT_EQ(ModeOf(shared), 0755u);
}

TEST_F(DataFolderTest, UncreatableFolderIsReportedOnceNamingIt) {
  // A regular file in the place of the parent makes creation fail for every user, root included.
  const auto blocker = folder_ / "a-file";
  std::ofstream(blocker) << "x";
  const auto wanted = blocker / "valdrome";
  DataFolder::SetPath(wanted);
  EXPECT_EQ(DataFolder::Path(), wanted);
  // The second call gives the same path again, but must not add to the single error counted below.
  EXPECT_EQ(DataFolder::Path(), wanted);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, wanted.string()));
  EXPECT_EQ(Log::Count(LogLevel::Error), 1u);
}

}  // namespace
}  // namespace engine
