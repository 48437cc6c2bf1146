/*
 * Checks how SdlWindow opens, picks a renderer and fits a 16:9 viewport into its output, and how
 * it reports failure. Tests create a window through SdlWindow::Create, which returns null and
 * fills in the error string when it fails, then compare its state with SDL's own and with the log.
 * SetUp empties the log so that only the current test's messages can match.
 */
#include "platform/sdl/app/SdlWindow.h"

#include <gtest/gtest.h>

#include <string>

#include "SdlAppTestSupport.h"
#include "engine/core/Log.h"

namespace sdlbackend {
namespace {

class SdlWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::UseDummyDrivers();
    engine::Log::Clear();
  }
};

TEST_F(SdlWindowTest, OpensTheGameWindowWithARenderer) {
  std::string error;
  auto window = SdlWindow::Create({}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_STREQ(SDL_GetWindowTitle(window->window()), "Valdrome");
  EXPECT_NE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_RESIZABLE, 0u);
  EXPECT_EQ(window->windowSize(), (engine::IntSize{1280, 720}));
  EXPECT_EQ(window->viewport(), (engine::IntRect{0, 0, 1280, 720}));
  ASSERT_NE(window->renderer(), nullptr);
  EXPECT_FALSE(window->rendererName().empty());
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Info, "renderer " + window->rendererName()));
}

TEST_F(SdlWindowTest, FallsBackToTheSoftwareRenderer) {
  // SDL_GetHint returns null for an unset hint, which std::string must not be given, so that case
  // becomes an empty string.
  if (std::string(SDL_GetHint(SDL_HINT_VIDEODRIVER) ? SDL_GetHint(SDL_HINT_VIDEODRIVER) : "") != "dummy") {
    GTEST_SKIP() << "only the dummy video driver is known to lack an accelerated renderer";
  }
  std::string error;
  auto window = SdlWindow::Create({}, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_TRUE(window->isSoftwareRenderer());
  EXPECT_EQ(window->rendererName(), "software");
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "no accelerated renderer"));
}

TEST_F(SdlWindowTest, SoftwareRendererOnRequest) {
  std::string error;
  WindowOptions options;
  options.softwareRenderer = true;
  options.width = 640;
  options.height = 480;
  auto window = SdlWindow::Create(options, error);
  ASSERT_NE(window, nullptr) << error;
  EXPECT_TRUE(window->isSoftwareRenderer());
  // The warning is for a fallback; a software renderer that was asked for is no surprise.
  EXPECT_FALSE(engine::Log::Contains(engine::LogLevel::Warning, "no accelerated renderer"));
  // A width of 640 allows a height of 360, leaving bars of (480 - 360) / 2 = 60 pixels above and
  // below.
  EXPECT_EQ(window->viewport(), (engine::IntRect{0, 60, 640, 360}));
}

TEST_F(SdlWindowTest, FollowsSizeChangesAndFullScreen) {
  std::string error;
  auto window = SdlWindow::Create({}, error);
  ASSERT_NE(window, nullptr) << error;
  SDL_SetWindowSize(window->window(), 2560, 1080);
  // No pump runs here to react to the resize, so the new size has to be fetched by hand. A height
  // of 1080 allows a width of 1920, with side bars of (2560 - 1920) / 2 = 320.
  window->Refresh();
  EXPECT_EQ(window->outputSize(), (engine::IntSize{2560, 1080}));
  EXPECT_EQ(window->viewport(), (engine::IntRect{320, 0, 1920, 1080}));

  window->SetFullscreen(true);
  EXPECT_TRUE(window->IsFullscreen());
  window->ToggleFullscreen();
  EXPECT_FALSE(window->IsFullscreen());
}

TEST_F(SdlWindowTest, NoDisplayGivesAnErrorInsteadOfAWindow) {
  // SDL reads the driver hint only when video starts, so the bad name would have no effect on
  // video that is already running.
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "video is already running in this process";
  SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "no-such-display", SDL_HINT_OVERRIDE);
  std::string error;
  auto window = SdlWindow::Create({}, error);
  // Reset before the checks, so that later tests can start video even if one fails.
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  EXPECT_EQ(window, nullptr);
  EXPECT_NE(error.find("cannot start SDL video"), std::string::npos) << error;
  EXPECT_NE(error.find("no-such-display"), std::string::npos) << error;
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, error));
  EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

}  // namespace
}  // namespace sdlbackend
