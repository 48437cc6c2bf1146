/*
 * Holds the process-wide application state in one static record: the quit and pause flags, the URL
 * opener and the two lifecycle events. Quit only raises a flag for others to poll, while the
 * Notify calls run the subscribers and then, except on a return from pause, write pending data to
 * disk.
 */
#include "engine/platform/Application.h"

#include "engine/core/Log.h"
#include "engine/platform/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"

namespace engine {
namespace {

#ifdef VALDROME_VERSION
constexpr const char* kVersion = VALDROME_VERSION;
#else
constexpr const char* kVersion = "0.0.0";
#endif

struct AppState {
  bool quitRequested = false;
  bool paused = false;
  Application::UrlOpener opener;
  PauseChangedEvent pauseChanged;
  QuittingEvent quitting;
};

AppState& State() {
  static AppState state;
  return state;
}

// Anything not yet on disk when the process may be killed is written now.
void WritePending() {
  // Clock::Persist puts its time into SecurePrefs, so it comes before the flush.
  Clock::Persist();
  SecurePrefs::Flush();
  PlayerPrefs::Save();
}

}  // namespace

std::string Application::productName() {
  return "Valdrome";
}
std::string Application::identifier() {
  return "com.valdrome.game";
}
std::string Application::version() {
  return kVersion;
}

void Application::Quit() {
  State().quitRequested = true;
}
bool Application::IsQuitRequested() {
  return State().quitRequested;
}
void Application::ResetQuitRequest() {
  State().quitRequested = false;
}

bool Application::OpenURL(const std::string& url) {
  if (url.empty()) {
    Log::Warning("OpenURL called with an empty url");
    return false;
  }
  AppState& s = State();
  // With an opener installed its result is the answer, failures included.
  if (s.opener) return s.opener(url);
  Log::Info("OpenURL {}", url);
  return true;
}

void Application::SetUrlOpener(UrlOpener opener) {
  State().opener = std::move(opener);
}

PauseChangedEvent& Application::OnPauseChanged() {
  return State().pauseChanged;
}
QuittingEvent& Application::OnQuitting() {
  return State().quitting;
}

void Application::NotifyPauseChanged(bool paused) {
  AppState& s = State();
  // Set before the event is raised, so a subscriber that asks IsPaused() gets the new value.
  s.paused = paused;
  s.pauseChanged.Invoke(paused);
  if (paused) WritePending();
}

void Application::NotifyQuitting() {
  State().quitting.Invoke();
  WritePending();
}

bool Application::IsPaused() {
  return State().paused;
}

}  // namespace engine
