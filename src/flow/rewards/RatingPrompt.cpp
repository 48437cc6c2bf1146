/*
 * Asks the player to rate the game through a native dialog and remembers a yes in the player
 * prefs. ShowRateUsDialog reads that flag first, and OnRate sets it.
 */
#include "flow/rewards/RatingPrompt.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/NativeDialog.h"
#include "engine/prefs/PlayerPrefs.h"

namespace rating_prompt {

void ShowRateUsDialog() {
  if (engine::PlayerPrefs::GetInt(kRatedKey, 0) == 1) return;
  const std::string product = engine::Application::productName();
  const std::string title = fmt::format("{0} {1}", product, "Rating!");
  const std::string message =
      fmt::format("{0} {1}, {2}", "----------------------------------\r\nIf you enjoy", product,
                  "please take a moment to rate it.\r\nThanks for your support!");
  // The first button is the safe answer a closed or failed dialog gives.
  engine::NativeDialog::Current().Show(title, message, "LATER", "RATE NOW", [](int button) {
    // Button 1 is the second one, "RATE NOW". Any other answer stores nothing, so the question can
    // come up again.
    if (button == 1) {
      OnRate();
    } else {
      engine::Log::Info("Later button pressed");
    }
  });
}

void OnRate() {
  // The flag is saved before the store opens, so it is already kept when the player leaves the
  // game.
  engine::PlayerPrefs::SetInt(kRatedKey, 1);
  engine::PlayerPrefs::Save();
  engine::Application::OpenURL("market://details?id=" + engine::Application::identifier());
}

}  // namespace rating_prompt
