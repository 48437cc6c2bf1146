/*
 * Exercises the process-wide application state: identity strings, the quit flag, the URL opener,
 * and the pause and quit events. Tests install openers and subscribers, raise events by hand and
 * then look at recorded calls, the log or the stored preferences. For storage checks they restart,
 * so that only values already written out are still there. Since the state is static and outlives
 * each test, the fixture puts it back afterwards.
 */
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "../prefs/TempDataFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {
namespace {

using testsupport::TempDataFolder;

class ApplicationTest : public TempDataFolder {
 protected:
  void TearDown() override {
    Application::SetUrlOpener(nullptr);
    Application::ResetQuitRequest();
    // Subscribers capture locals of the test body, which are gone by now. They have to be cleared
    // before the pause state is reset below, or that notification would call them with dangling
    // references.
    Application::OnPauseChanged().Clear();
    Application::OnQuitting().Clear();
    Application::NotifyPauseChanged(false);
    TempDataFolder::TearDown();
  }
};

TEST_F(ApplicationTest, NamesTheProductAndItsVersion) {
  EXPECT_EQ(Application::productName(), "Valdrome");
  EXPECT_EQ(Application::identifier(), "com.valdrome.game");
  // regex_match needs the whole string to match, so a suffix after the three numbers fails.
  EXPECT_TRUE(std::regex_match(Application::version(), std::regex(R"(\d+\.\d+\.\d+)")))
      << Application::version();
}

TEST_F(ApplicationTest, QuitIsARequestTheLoopReadsAndCanReset) {
  EXPECT_FALSE(Application::IsQuitRequested());
  Application::Quit();
  // Asking twice and resetting once shows that the request is a flag, not a count.
  Application::Quit();
  EXPECT_TRUE(Application::IsQuitRequested());
  Application::ResetQuitRequest();
  EXPECT_FALSE(Application::IsQuitRequested());
}

TEST_F(ApplicationTest, OpenUrlGoesToTheInstalledBackend) {
  const std::string store = "market://details?id=" + Application::identifier();
  EXPECT_TRUE(Application::OpenURL(store));
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "OpenURL " + store));

  std::vector<std::string> opened;
  // Captured by reference, so changing it later changes what the installed opener returns and
  // shows that OpenURL passes the result on.
  bool answer = false;
  Application::SetUrlOpener([&](const std::string& url) {
    opened.push_back(url);
    return answer;
  });
  Log::Clear();
  EXPECT_FALSE(Application::OpenURL(store));
  answer = true;
  EXPECT_TRUE(Application::OpenURL("https://example.org/help"));
  EXPECT_EQ(opened, (std::vector<std::string>{store, "https://example.org/help"}));
  EXPECT_FALSE(Log::Contains(LogLevel::Info, "OpenURL"));  // the backend owns it now

  // The opener would answer true at this point, so false together with an unchanged count of 2
  // shows that an empty URL is refused before reaching it.
  EXPECT_FALSE(Application::OpenURL(""));
  EXPECT_EQ(opened.size(), 2u);

  // Null brings back the default behaviour, which logs the URL and returns true.
  Application::SetUrlOpener(nullptr);
  EXPECT_TRUE(Application::OpenURL("https://example.org/back"));
  EXPECT_TRUE(Log::Contains(LogLevel::Info, "OpenURL https://example.org/back"));
}

TEST_F(ApplicationTest, PauseAndQuitReachSubscribersInOrder) {
  std::vector<std::string> calls;
  Application::OnPauseChanged().Subscribe(
      [&](bool paused) { calls.push_back(paused ? "a:pause" : "a:resume"); });
  Application::OnPauseChanged().Subscribe(
      [&](bool paused) { calls.push_back(paused ? "b:pause" : "b:resume"); });
  Application::OnQuitting().Subscribe([&] { calls.push_back("quit"); });

  Application::NotifyPauseChanged(true);
  EXPECT_TRUE(Application::IsPaused());
  Application::NotifyPauseChanged(false);
  EXPECT_FALSE(Application::IsPaused());
  Application::NotifyQuitting();
  EXPECT_EQ(calls, (std::vector<std::string>{"a:pause", "b:pause", "a:resume", "b:resume", "quit"}));
}

// Subscribers store their values during the notification itself, so the write to disk has to come
// after they have run. Writing first would lose their changes at the restart.
TEST_F(ApplicationTest, PauseAndQuitWritePendingChangesIncludingTheSubscribersOwn) {
  struct Case {
    const char* name;
    void (*raise)();
  };
  const Case cases[] = {
      {"pause", [] { Application::NotifyPauseChanged(true); }},
      {"quit", [] { Application::NotifyQuitting(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, the subscriber from the pause round would run again alongside the new one.
    Application::OnPauseChanged().Clear();
    Application::OnQuitting().Clear();
    const std::string value = std::string("last words before ") + c.name;
    auto lastChange = [value] {
      SecurePrefs::SetString("SAVE_GAME_DATA", value);
      PlayerPrefs::SetString("Note", value);
    };
    Application::OnPauseChanged().Subscribe([lastChange](bool paused) {
      if (paused) lastChange();
    });
    Application::OnQuitting().Subscribe(lastChange);

    c.raise();
    Restart();
    EXPECT_EQ(SecurePrefs::GetString("SAVE_GAME_DATA"), value);
    EXPECT_EQ(PlayerPrefs::GetString("Note"), value);
    // Both routes also store the clock's latest time, though no subscriber touches it.
    EXPECT_TRUE(SecurePrefs::HasKey(Clock::kPrefsKey));
  }
}

// Complements the test above: the value was only pending, so its absence after the restart shows
// that resuming did not flush it.
TEST_F(ApplicationTest, ResumeWritesNothing) {
  SecurePrefs::SetString("SAVE_GAME_DATA", "pending");
  Application::NotifyPauseChanged(false);
  Restart();
  EXPECT_FALSE(SecurePrefs::HasKey("SAVE_GAME_DATA"));
}

TEST_F(ApplicationTest, ClockSurvivesAQuitAndASetBackClock) {
  Clock::TimePoint device = std::chrono::system_clock::now() + std::chrono::hours(24 * 30);
  Clock::SetSource([&] { return device; });
  const Clock::TimePoint before = Clock::Now();
  Application::NotifyQuitting();

  Restart();
  // Takes the device about thirty days below the time already seen, so the check can hold only
  // through the time stored on quit.
  device -= std::chrono::hours(24 * 30);
  EXPECT_GE(Clock::Now(), before);
}

}  // namespace
}  // namespace engine
