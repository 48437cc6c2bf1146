#pragma once
// What the menus ask of the platform services before those exist on the desktop: the interstitial
// between screens (the desktop shows none and says so in the log), the reminder-notification
// preference and the developer-mode switch.

#include <string_view>

namespace menu_services {

// Asks for an interstitial at `placement`; on the desktop only a log line.
void RequestInterstitial(std::string_view placement);

// The player allows reminder notifications ("NotifyAvaiable", 1 unless turned off).
bool ReminderOn();
void SetReminderOn(bool on);

// Developer mode, switched on by the settings screen's hidden counter; off at each start.
bool DeveloperMode();
void SwitchDeveloperModeOn();
// Back to off (tests).
void ResetDeveloperMode();

}  // namespace menu_services
