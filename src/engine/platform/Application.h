#pragma once
// Facts about the running application and its lifecycle: names, version, quit requests, opening
// URLs, pause and quit notifications. Main thread only.

#include <functional>
#include <string>

#include "engine/core/Event.h"

namespace engine {

// Raised with true when the application goes to the background (or is paused), false on return.
using PauseChangedEvent = Event<bool>;
// Raised once when the application is about to end.
using QuittingEvent = Event<>;

class Application {
 public:
  // Opens `url` somewhere outside the game; returns whether that worked.
  using UrlOpener = std::function<bool(const std::string& url)>;

  Application() = delete;

  static std::string productName();  // "Valdrome"
  static std::string identifier();   // "com.valdrome.game", the package identifier
  // The build's version (VALDROME_VERSION, e.g. "0.1.0"); "0.0.0" when the build did not say.
  static std::string version();

  // Asks the main loop to end after the current frame; the loop polls IsQuitRequested().
  static void Quit();
  static bool IsQuitRequested();
  static void ResetQuitRequest();

  // Hands `url` to the installed opener. The default one only logs "OpenURL <url>" at Info and
  // returns true; the desktop backend installs one that reaches the system. An empty url is refused.
  static bool OpenURL(const std::string& url);
  // Installs an opener; nullptr restores the default.
  static void SetUrlOpener(UrlOpener opener);

  // Lifecycle events. Subscribers belong to the caller, who unsubscribes them.
  static PauseChangedEvent& OnPauseChanged();
  static QuittingEvent& OnQuitting();

  // Raised by the platform backend. Subscribers run first, so their last changes are included;
  // then, on pause and on quit, the clock is persisted and SecurePrefs and PlayerPrefs are written.
  static void NotifyPauseChanged(bool paused);
  static void NotifyQuitting();
  // The value of the latest NotifyPauseChanged (false at start).
  static bool IsPaused();
};

}  // namespace engine
