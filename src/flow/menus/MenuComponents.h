#pragma once
// Registers the menu screens and the battle's pause screen for the view-group templates:
//   {"type": "MenuView", "LBL_POWER", "BTN_STORY", "BTN_VERSUS", "BTN_TOURNAMENT", "BTN_TRANING",
//    "BTN_MODES", "BTN_SETTING", "BTN_SHOP", "BTN_CREDIT"}
//   {"type": "SelectModeView", "LBL_MONEY", "LBL_MODE_NAME", "LBL_REWARD", "LBL_RULE", "LBL_DIFF",
//    "IMG_BTN_MODE": [5 paths, one per GameMode], "choosedColor": "#rrggbb", "BTN_DIFF", "BTN_GO",
//    "BTN_BACK", "BTN_SHOP"}
//   {"type": "SettingView", "Sound", "Music", "DIFF_LBL", "Version", "notify", "BTN_DIFF",
//    "BTN_CONTROL", "BTN_DEV", "BTN_BACK"}
//   {"type": "TutorialView", "LBL_TITLE", "tutorialStep": [paths], "BTN_NEXT", "BTN_PREV", "BTN_BACK"}
//   {"type": "PauseView", "BTN_RESUME", "BTN_EXIT"}
// Every view also takes the fields of the view base ("viewID", "texturesUnloadWhenDestroy").

void RegisterMenuComponents();
