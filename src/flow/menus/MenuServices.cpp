/*
 * Keeps the reminder choice in the player preferences and developer mode in process memory, while
 * an interstitial request only writes a log line.
 */
#include "flow/menus/MenuServices.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace menu_services {
namespace {
constexpr std::string_view kReminderKey = "NotifyAvaiable";
bool developerMode = false;
}  // namespace

void RequestInterstitial(std::string_view placement) {
  engine::Log::Info("ads: interstitial requested at {} (none on the desktop)", placement);
}

bool ReminderOn() {
  // Only a stored 1 counts as on; a key not yet written falls back to 1.
  return engine::PlayerPrefs::GetInt(kReminderKey, 1) == 1;
}

void SetReminderOn(bool on) {
  engine::PlayerPrefs::SetInt(kReminderKey, on ? 1 : 0);
}

bool DeveloperMode() {
  return developerMode;
}

void SwitchDeveloperModeOn() {
  developerMode = true;
  engine::Log::Info("developer mode on");
}

void ResetDeveloperMode() {
  developerMode = false;
}

}  // namespace menu_services
