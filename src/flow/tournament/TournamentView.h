#pragma once
// The tournament bracket: eight first-round portraits, four semi-finalists, two finalists and the
// champion, joined by lines; losers grey, the player marked, slots of rounds not played yet show
// the placeholder. Starts the player's next match, gives the tournament up, or leads to the
// arcade screen for a new one.

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "flow/tournament/TournamentItem.h"
#include "ui/View.h"

struct TournamentData;

class TournamentView : public View {
 public:
  static constexpr const char* kUnknownAvatar = "000000";

  engine::Ref<engine::Button> BTN_START_FIGHT;
  engine::Ref<engine::Button> BTN_NEW_TOURNAMENT;
  engine::Ref<engine::Button> BTN_RESET;
  engine::Ref<engine::Button> BTN_BACK;
  engine::Ref<engine::Text> LBL_POWER;  // the Kora balance
  // The bracket's lines and round captions; hidden while there is no tournament.
  engine::Ref<engine::GameObject> LINE_GROUP;
  // The sheet the portraits come from.
  std::string warriorAvatarPack = "Avatars";
  std::array<engine::Ref<TournamentItem>, 8> firstRoundItem;
  std::array<engine::Ref<TournamentItem>, 4> secondRoundItem;
  std::array<engine::Ref<TournamentItem>, 2> finalRoundItem;
  engine::Ref<TournamentItem> championItem;

  void Setup(const ViewParams* viewParams) override;
  bool PreWalkIn() override;
  void WalkedIn() override;

  void OnStartFight();
  void OnNewTournament();
  void OnFinishTournament();
  void OnBack();

 protected:
  void Start() override;

 private:
  // False when a button already leaves the screen (a second press in the same visit).
  bool Leave();
  void HideAll();
  void DrawBracket(const TournamentData& data);
  void ShowButtons(bool over);
  std::string Picture(std::int32_t warriorID) const;
  template <typename F>
  void EachItem(F f);

  bool leaving_ = false;
};
