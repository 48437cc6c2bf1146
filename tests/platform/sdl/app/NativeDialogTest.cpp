/*
 * Checks how a two-button dialog reports its answer through three implementations: the headless
 * default, one installed by a test, and the SDL one when no box can be shown. Each test reads the
 * answer straight after Show with no event loop, so the callback has to run before Show returns.
 * The log is cleared before the calls whose messages are checked, because it is shared by the
 * whole process.
 */
#include "engine/platform/NativeDialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SdlAppTestSupport.h"
#include "engine/core/Log.h"
#include "platform/sdl/app/SdlNativeDialog.h"

namespace sdlbackend {
namespace {

TEST(NativeDialogTest, HeadlessDialogLogsAndAnswersTheFirstButton) {
  engine::Log::Clear();
  std::vector<int> answers;
  engine::NativeDialog& dialog = engine::NativeDialog::Current();
  dialog.Show("Update Required", "A new version is out", "LATER", "UPDATE NOW",
              [&](int index) { answers.push_back(index); });
  dialog.Show("Note", "Saved", "OK", "", [&](int index) { answers.push_back(index); });
  dialog.Show("Quiet", "No callback", "OK", "CANCEL", nullptr);
  // Three dialogs but two answers: the one with a null callback must be accepted and has nobody to
  // tell.
  EXPECT_EQ(answers, (std::vector<int>{0, 0}));
  EXPECT_TRUE(engine::Log::Contains(
      engine::LogLevel::Info, "Dialog Update Required: A new version is out [LATER | UPDATE NOW] -> LATER"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "Dialog Note: Saved [OK] -> OK"));
}

TEST(NativeDialogTest, InstalledDialogIsCurrentUntilRemoved) {
  struct Recording final : engine::NativeDialog {
    std::vector<std::string> shown;
    void Show(const std::string& title, const std::string&, const std::string&, const std::string& button2,
              Callback onClosed) override {
      shown.push_back(title);
      if (onClosed) onClosed(button2.empty() ? 0 : 1);
    }
  } recording;
  engine::NativeDialog::SetCurrent(&recording);
  int answer = -1;
  engine::NativeDialog::Current().Show("Rate", "Enjoying it?", "LATER", "RATE NOW",
                                       [&](int i) { answer = i; });
  // The recording dialog lives on this test's stack, so it has to be uninstalled before the test
  // ends, or Current would refer to a dead object.
  engine::NativeDialog::SetCurrent(nullptr);
  EXPECT_EQ(recording.shown, (std::vector<std::string>{"Rate"}));
  EXPECT_EQ(answer, 1);
  EXPECT_NE(dynamic_cast<engine::HeadlessNativeDialog*>(&engine::NativeDialog::Current()), nullptr);
}

TEST(SdlNativeDialogTest, WithoutADisplayAnswersTheFirstButton) {
  testing::UseDummyDrivers();
  // The hint is read back because the driver may have been chosen outside the test. With any other
  // driver a real box could open and wait for a click.
  const char* driver = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  if (driver == nullptr || std::string(driver) != "dummy")
    GTEST_SKIP() << "a real display would show the box";
  // SDL may fall back to an external helper program; with no display and no PATH it cannot start one.
  testing::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  testing::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  testing::ScopedEnv noPath("PATH", "/nonexistent");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  // A parent on the dummy driver keeps SDL from trying any real message box system.
  SDL_Window* parent = SDL_CreateWindow("parent", 0, 0, 64, 64, 0);
  ASSERT_NE(parent, nullptr) << SDL_GetError();
  engine::Log::Clear();
  SdlNativeDialog dialog(parent);
  int answer = -1;
  dialog.Show("Update Required", "A new version is out", "LATER", "UPDATE NOW", [&](int i) { answer = i; });
  SDL_DestroyWindow(parent);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // The failed box still answers, with button 0, so a caller waiting on the callback is not left
  // hanging.
  EXPECT_EQ(answer, 0);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "cannot show a message box"));
}

}  // namespace
}  // namespace sdlbackend
