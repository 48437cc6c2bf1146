/*
 * Supplies the name tables for the view, dialog and scenery enums, one EnumEntries specialisation
 * each. An id added to one of these enums needs an entry here as well, or the table will not
 * contain its name.
 */
#include "ui/UiEnumNames.h"

#include <array>

template <>
std::span<const EnumEntry<ViewIndex>> EnumEntries<ViewIndex>() {
// E is defined and undefined around each table, so the next function can reuse the short name for
// its own enum.
#define E(N) VALDROME_ENUM_ENTRY(ViewIndex, N)
  // Static because the returned span only points at the array; a plain local would be gone by the
  // time the caller reads it.
  static constexpr std::array kEntries{
      E(NONE),       E(EmptyView),         E(MenuView),          E(ArcadeView),
      E(VersusView), E(PrepareFightView),  E(UnlockFighterView), E(SettingView),
      E(PauseView),  E(HelpView),          E(SelectModeView),    E(ShopView),
      E(RewardView), E(CurrencyOfferView), E(TutorialView),      E(ChallengesView),
      E(BossView),   E(TournamentView)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<ViewGroupIndex>> EnumEntries<ViewGroupIndex>() {
  static constexpr std::array kEntries{VALDROME_ENUM_ENTRY(ViewGroupIndex, MainViewGroup),
                                       VALDROME_ENUM_ENTRY(ViewGroupIndex, InGameViewGroup)};
  return kEntries;
}

template <>
std::span<const EnumEntry<DialogIndex>> EnumEntries<DialogIndex>() {
#define E(N) VALDROME_ENUM_ENTRY(DialogIndex, N)
  // Position is not the id, as the ids have gaps: DailyLoginDialog is entry 3 but has the value 4.
  // NONE is listed because DialogManager logs it when there is no current dialog.
  static constexpr std::array kEntries{
      E(NONE),        E(PauseDialog),  E(MessageDialog),       E(DailyLoginDialog),
      E(YesNoDialog), E(CreditDialog), E(UnlockWarriorDialog), E(FreeMoneyDialog)};
#undef E
  return kEntries;
}

template <>
std::span<const EnumEntry<DialogGroupIndex>> EnumEntries<DialogGroupIndex>() {
  static constexpr std::array kEntries{VALDROME_ENUM_ENTRY(DialogGroupIndex, MainDialogGroup),
                                       VALDROME_ENUM_ENTRY(DialogGroupIndex, InGameDialogGroup)};
  return kEntries;
}

template <>
std::span<const EnumEntry<UI2D>> EnumEntries<UI2D>() {
#define E(N) VALDROME_ENUM_ENTRY(UI2D, N)
  // There is no NONE here; the seven entries match kUI2DCount.
  static constexpr std::array kEntries{E(MENU),       E(ARCADE), E(VERSUS),  E(BOSSMODE),
                                       E(TOURNAMENT), E(UNLOCK), E(TUTORIAL)};
#undef E
  return kEntries;
}
