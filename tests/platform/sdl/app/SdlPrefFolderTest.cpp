/*
 * Checks that ConfigureDataFolder takes a given directory, or the user's preference folder when
 * the option is empty, and that the chosen folder exists and becomes the engine's DataFolder.
 */
#include "platform/sdl/app/SdlPrefFolder.h"

#include <gtest/gtest.h>

#include <string>

#include "SdlAppTestSupport.h"
#include "engine/prefs/DataFolder.h"

namespace sdlbackend {
namespace {

TEST(SdlPrefFolderTest, DataDirOptionWinsOverThePreferenceFolder) {
  testing::ScratchFolder scratch;
  ASSERT_FALSE(scratch.path().empty());
  // SDL bases the preference folder on this variable on Linux, which keeps the empty case inside
  // the scratch folder.
  testing::ScopedEnv xdg("XDG_DATA_HOME", (scratch.path() / "xdg").string());
  struct Case {
    std::string dataDir;
    std::filesystem::path expected;
  };
  for (const Case& c : {Case{(scratch.path() / "saves").string(), scratch.path() / "saves"},
                        Case{"", scratch.path() / "xdg" / "Valdrome" / "valdrome"}}) {
    EXPECT_EQ(ConfigureDataFolder(c.dataDir), c.expected) << "data dir '" << c.dataDir << "'";
    EXPECT_EQ(engine::DataFolder::Path(), c.expected);
    EXPECT_TRUE(std::filesystem::is_directory(c.expected));
  }
  engine::DataFolder::SetPath({});
}

}  // namespace
}  // namespace sdlbackend
