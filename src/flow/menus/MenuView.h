#pragma once
// The main menu: the Kora balance, a button per mode (challenges, versus, tournament, training,
// every mode on the mode screen), settings, the shop and the credits. Each screen change goes
// behind the view curtain, which the menu lowers once it has walked in. While the menu scene's
// views exist, the back key asks whether to quit, once per press.

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/View.h"

class MenuView : public View {
 public:
  engine::Ref<engine::Text> LBL_POWER;
  engine::Ref<engine::Button> BTN_STORY;
  engine::Ref<engine::Button> BTN_VERSUS;
  engine::Ref<engine::Button> BTN_TOURNAMENT;
  engine::Ref<engine::Button> BTN_TRANING;
  engine::Ref<engine::Button> BTN_MODES;
  engine::Ref<engine::Button> BTN_SETTING;
  engine::Ref<engine::Button> BTN_SHOP;
  engine::Ref<engine::Button> BTN_CREDIT;

  void OnStory();
  void OnVersus();
  void OnTournament();
  void OnTraning();
  // The mode screen, with every mode and its rules.
  void OnModes();
  void OnSetting();
  void OnSkinShop();
  void OnCredit();
  // A versus fight of the current match record straight away, any missing pick filled in from the
  // unlocked warriors (the scripted runs and the scene-flow tests; no button of its own).
  void OnFight();

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  // The menu takes input now: it is the current view, no curtain is up and no choice was made.
  bool IsInteractive() const;

  // The quit question (the back key asks it once per press); yes quits the application.
  void AskToQuit();

  // The title and message of the quit question.
  static constexpr const char* kQuitTitle = "Exit Game";
  static constexpr const char* kQuitMessage = "Do you want to quit game?";

 protected:
  void Awake() override;
  void Update() override;

 private:
  // Plays CLICK and moves to `view` behind the curtain; nothing while the menu does not take input.
  bool Leave(ViewIndex view);

  // The screen is on its way out after a choice.
  bool chosen_ = false;
  // The last frame in which a dialog was listed: a back press that closed a dialog is not a second
  // question, whichever of the two ran first in that frame.
  std::int64_t dialogSeenFrame_ = -2;
};
