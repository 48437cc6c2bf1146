#pragma once
// Ids of the full-screen pages and of the two sets of them. The numbers are stored in content and
// in the match record, so they must not change (7 is unused; no view has id 9).

#include <cstdint>

enum class ViewIndex : std::int32_t {
  NONE = -1,
  EmptyView = 0,
  MenuView = 1,
  ArcadeView = 2,
  VersusView = 3,
  PrepareFightView = 4,
  UnlockFighterView = 5,
  SettingView = 6,
  PauseView = 8,
  HelpView = 9,
  SelectModeView = 10,
  ShopView = 11,
  RewardView = 12,
  CurrencyOfferView = 13,  // the paid-video Kora offer
  TutorialView = 14,
  ChallengesView = 15,
  BossView = 16,
  TournamentView = 17,
};

// The menu scene's views and the battle scene's views.
enum class ViewGroupIndex : std::int32_t {
  MainViewGroup = 0,
  InGameViewGroup = 1,
};
