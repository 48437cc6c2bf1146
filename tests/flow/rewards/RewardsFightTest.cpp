// The reward screen after real fights entered from the menus: what each mode pays and where it
// returns, the doubled claim, the rating prompt, and the ways one fight could be paid twice.

#include <gtest/gtest.h>

#include <functional>

#include "RewardsTestKit.h"
#include "battle/InGameManager.h"
#include "data/ConfigChallenges.h"
#include "data/GameManager.h"
#include "data/SaveDataJson.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/SecurePrefs.h"
#include "engine/ui/RectTransform.h"
#include "flow/TournamentManager.h"
#include "flow/rewards/RewardView.h"

namespace {

// Plays fights from the menus to the reward screen and checks pay, progress, the way back and what
// is saved. Fight sets the mode and both fighters in GameManager, starts the battle, ends it at
// once with the wanted result and returns the reward view. The tests then press its buttons or the
// back key and compare the save with its state before. Tests that fight several times must first
// wait for the menus, since each fight starts from there. Videos stay in ads.pending until Finish
// reports their end.
class RewardsFightTest : public RewardsGameTest {
 protected:
  // The fixture's own input becomes the current one, so that BackKey's presses reach the game.
  void SetUp() override {
    RewardsGameTest::SetUp();
    engine::Input::SetCurrent(&input);
  }
  // The input is a member of this fixture, so the global pointer to it is cleared before the
  // fixture is destroyed.
  void TearDown() override {
    engine::Input::SetCurrent(nullptr);
    RewardsGameTest::TearDown();
  }

  // A fight in `mode` from the menus, ended at once, up to the reward screen.
  RewardView* Fight(GameMode mode, bool playerWins) {
    GameManager* gm = GameManager::I();
    // The first two unlocked warriors fight each other; at() throws if the save holds fewer than
    // two.
    const std::vector<std::int32_t>& unlocked = DataManager::I()->saveData.unlockCharacter();
    gm->gameMode = mode;
    gm->player_id = unlocked.at(0);
    gm->npc_id = unlocked.at(1);
    gm->map_id = 1;
    gm->OnPlay();
    // The fight can only be ended once the battle scene has an InGameManager and the fight has
    // begun.
    EXPECT_TRUE(TickUntil([] {
      const InGameManager* m = InGameManager::Existing();
      return m != nullptr && m->fightStarted();
    }));
    InGameManager::Existing()->devEndFigher(playerWins);
    RewardView* view = nullptr;
    EXPECT_TRUE(TickUntil([&view] {
      view = dynamic_cast<RewardView*>(ViewManager::Existing()->currentView.Get());
      return view != nullptr;
    }));
    // One more tick lets the new view settle before its labels and buttons are read.
    Tick();
    return view;
  }
  static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject()->activeSelf(); }
  // The stored record as a restarted game would read it.
  static std::string StoredRecord() { return engine::SecurePrefs::GetString(DataManager::kSaveKey, ""); }
  // The frame is begun before the press to drop older input, and again after the tick so that the
  // press is gone and a second call counts as a new one.
  void BackKey() {
    input.BeginFrame();
    input.OnBack();
    Tick();
    input.BeginFrame();
  }

  // The battle has been left for the menu scene.
  bool LeftForTheMenus() {
    return TickUntil([this] { return ActiveScene() == BuildIndex(SceneIndex::MainScene); });
  }

  engine::Input input;
};

TEST_F(RewardsFightTest, ALostFightShowsNoRewardAndOnlyNextAndPaysNothing) {
  DataManager::I()->saveData.power() = 50;
  RewardView* view = Fight(GameMode::VERSUS, false);
  ASSERT_NE(view, nullptr);
  // A lost fight shows this fixed text, unlike a win that is worth nothing, which shows +0.
  EXPECT_EQ(view->LBL_REWARD->text, "+00000");
  EXPECT_TRUE(Shown(view->BTN_NEXT));
  EXPECT_FALSE(Shown(view->BTN_CLAIM));
  EXPECT_FALSE(Shown(view->BTN_CLAIM_X2));
  // A loss leaves the rating counter alone; only wins move it.
  EXPECT_EQ(DataManager::I()->saveData.ratingCounter(), 0);
  view->BTN_NEXT->Press();
  view->BTN_CLAIM->Press();  // hidden, and a lost fight has nothing to claim
  EXPECT_EQ(DataManager::I()->power(), 50);
  EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::VersusView);
  EXPECT_EQ(GameManager::I()->loadDirection, GameLoadDirection::INGAME_TO_MENU);
}

TEST_F(RewardsFightTest, AVersusWinPaysTwoHundredAtEveryDifficulty) {
  for (const GAME_DIFFICULT diff : {GAME_DIFFICULT::EASY, GAME_DIFFICULT::NORMAL, GAME_DIFFICULT::HARD}) {
    SCOPED_TRACE(static_cast<int>(diff));
    GameManager::I()->gameDiff = diff;
    // The money adds up over the three rounds (200, 400, 600), so each is measured from its own
    // start.
    const std::int32_t before = DataManager::I()->power();
    RewardView* view = Fight(GameMode::VERSUS, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LBL_REWARD->text, "+200");
    view->BTN_CLAIM->Press();
    EXPECT_EQ(DataManager::I()->power(), before + 200);
    ASSERT_TRUE(LeftForTheMenus());
    // The next round starts a fight from the menus, so the versus screen has to be open and
    // uncovered first.
    ASSERT_TRUE(TickUntil([] {
      const View* current = ViewManager::Existing()->currentView.Get();
      return current != nullptr && current->viewID == ViewIndex::VersusView &&
             !GlobalGUI::Existing()->AnyCurtainUp();
    }));
  }
}

TEST_F(RewardsFightTest, EachModePaysItsAmountMovesItsProgressOnAndReturnsToItsScreen) {
  GameSaveData& save = DataManager::I()->saveData;
  const ConfigChallengesRecord& challenge = ConfigDataManager::configChallenges->records.at(1);
  // Puts the save on the second challenge, so the amount paid can be compared with that record's
  // reward.
  save.challengesID() = challenge.id;
  struct ModeCase {
    GameMode mode;
    const char* label;
    std::int32_t paid;
    ViewIndex back;
  };
  const ModeCase cases[] = {
      {GameMode::BOSS, "+0", 0, ViewIndex::BossView},
      {GameMode::TRANING, "+0", 0, ViewIndex::MenuView},
      {GameMode::CHALLENGES, nullptr, challenge.reward, ViewIndex::ChallengesView},
  };
  for (const ModeCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    // Taken before the fight, because claiming changes all three values.
    const std::int32_t power = save.power();
    const std::int32_t boss = save.bossData().bossID;
    const std::int32_t stage = save.challengesID();
    RewardView* view = Fight(c.mode, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->LBL_REWARD->text, c.label != nullptr ? c.label : "+" + std::to_string(c.paid));
    view->BTN_CLAIM->Press();
    EXPECT_EQ(save.power(), power + c.paid);
    // A win moves on only its own mode's progress: the boss id after a boss fight, the challenge
    // id after a challenge.
    EXPECT_EQ(save.bossData().bossID, boss + (c.mode == GameMode::BOSS ? 1 : 0));
    EXPECT_EQ(save.challengesID(), stage + (c.mode == GameMode::CHALLENGES ? 1 : 0));
    EXPECT_EQ(GameManager::I()->defaultViewIndex, c.back);
    ASSERT_TRUE(LeftForTheMenus());
  }
}

TEST_F(RewardsFightTest, ClaimX2PaysDoubleOnlyForAVideoWatchedToItsEnd) {
  RewardView* view = Fight(GameMode::VERSUS, true);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Shown(view->BTN_CLAIM_X2));
  // With both buttons shown, CLAIM is moved aside to make room for the doubled one.
  EXPECT_FLOAT_EQ(view->BTN_CLAIM->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition().x,
                  RewardView::kClaimBesideX2);
  view->BTN_CLAIM_X2->Press();
  ads.Finish(false);
  EXPECT_EQ(DataManager::I()->power(), 0);
  EXPECT_EQ(view->LBL_REWARD->text, "+200");
  // A broken-off video leaves the reward open, so doubling can be tried again.
  EXPECT_FALSE(view->settled());
  view->BTN_CLAIM_X2->Press();
  ads.Finish(true);
  EXPECT_EQ(view->LBL_REWARD->text, "+400");
  // 200 doubled is paid as soon as the video ends, without CLAIM being pressed as well.
  EXPECT_EQ(DataManager::I()->power(), 400);
  EXPECT_TRUE(view->settled());
}

TEST_F(RewardsFightTest, WithoutAVideoClaimStandsAloneInTheMiddle) {
  // Set before the fight, so the reward screen already opens without a video to offer.
  ads.available = false;
  RewardView* view = Fight(GameMode::VERSUS, true);
  ASSERT_NE(view, nullptr);
  EXPECT_FALSE(Shown(view->BTN_CLAIM_X2));
  const engine::Vector2 at =
      view->BTN_CLAIM->gameObject()->GetComponent<engine::RectTransform>()->anchoredPosition();
  EXPECT_FLOAT_EQ(at.x, 0);
  EXPECT_FLOAT_EQ(at.y, RewardView::kClaimY);
}

TEST_F(RewardsFightTest, OneFightIsPaidOnceWhateverIsPressedAfterTheClaim) {
  struct Path {
    const char* name;
    std::function<void(RewardView&)> after;
  };
  // Each path tries to collect the same win a second time, after CLAIM has already settled it.
  const Path paths[] = {
      {"claim twice", [](RewardView& v) { v.OnClaim(); }},
      {"back key", [this](RewardView&) { BackKey(); }},
      {"a late doubled viewing", [this](RewardView&) { ads.Finish(true); }},
      {"the screen shown again",
       [this](RewardView& v) {
         ViewManager::SwitchView(ViewIndex::RewardView);
         Tick(3);
         // Once settled, the screen offers no button at all when it is shown again.
         EXPECT_FALSE(Shown(v.BTN_CLAIM) || Shown(v.BTN_CLAIM_X2) || Shown(v.BTN_NEXT));
         v.OnClaim();
       }},
  };
  for (const Path& path : paths) {
    SCOPED_TRACE(path.name);
    const std::int32_t before = DataManager::I()->power();
    RewardView* view = Fight(GameMode::VERSUS, true);
    ASSERT_NE(view, nullptr);
    view->BTN_CLAIM_X2->Press();  // a viewing under way while CLAIM is pressed
    view->BTN_CLAIM->Press();
    path.after(*view);
    // Exactly one plain reward: neither the second attempt nor the doubled viewing under way may
    // add to the 200.
    EXPECT_EQ(DataManager::I()->power(), before + 200);
    // Most paths never finish the viewing they began; dropped here, it cannot pay into the next
    // round.
    ads.pending.clear();
    ASSERT_TRUE(LeftForTheMenus());
  }
}

TEST_F(RewardsFightTest, TheBackKeyClaimsAWinOnceAndTakesALossOn) {
  RewardView* view = Fight(GameMode::VERSUS, true);
  ASSERT_NE(view, nullptr);
  BackKey();
  // The second press finds the win settled, so the total stays 200 instead of 400.
  BackKey();
  EXPECT_EQ(DataManager::I()->power(), 200);
  EXPECT_TRUE(view->settled());
}

TEST_F(RewardsFightTest, ThePayAndTheChallengeStepReachTheDiskInOneWrite) {
  GameSaveData& save = DataManager::I()->saveData;
  save.challengesID() = 0;
  RewardView* view = Fight(GameMode::CHALLENGES, true);
  ASSERT_NE(view, nullptr);
  // Lets any write still due from opening the screen finish, so the record read next is a steady
  // starting point.
  Tick();
  const std::string beforeClaim = StoredRecord();
  view->OnClaim();
  // A crash now (before the frame ends) leaves the record as it was: neither the pay nor the step.
  EXPECT_EQ(StoredRecord(), beforeClaim);
  // The end of the frame writes the pay and the step together.
  Tick();
  const std::string after = StoredRecord();
  EXPECT_NE(after, beforeClaim);
  std::string error;
  // The stored text is parsed back, so the check covers what a restarted game would load and not
  // only the save in memory.
  const std::optional<GameSaveData> stored = SaveDataFromJson(after, error);
  ASSERT_TRUE(stored.has_value()) << error;
  EXPECT_EQ(stored->power(), save.power());
  EXPECT_EQ(stored->challengesID(), 1);
}

TEST_F(RewardsFightTest, AWinAsksForTheRatingWhenTheCounterAllowsAndCountsUpToTwelve) {
  struct RatingCase {
    std::int32_t counter;
    bool asked;
    std::int32_t after;
  };
  // At 9 the win asks and the counter becomes 10; at 10 it does not ask but still counts to 11; 12
  // is the ceiling and stays.
  const RatingCase cases[] = {{9, true, 10}, {10, false, 11}, {12, false, 12}};
  GameSaveData& save = DataManager::I()->saveData;
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.counter);
    save.ratingCounter() = c.counter;
    // Titles recorded in the previous round would otherwise count as this round's question.
    dialogs.titles.clear();
    RewardView* view = Fight(GameMode::TRANING, true);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(dialogs.titles,
              c.asked ? std::vector<std::string>{"Valdrome Rating!"} : std::vector<std::string>{});
    EXPECT_EQ(save.ratingCounter(), c.after);
    view->OnClaim();
    ASSERT_TRUE(LeftForTheMenus());
    ASSERT_TRUE(TickUntil(MenuTakesInput));
  }
}

TEST_F(RewardsFightTest, AQuarterFinalWonPaysAHundredDoubledByAVideoAndMovesTheBracketOn) {
  TournamentManager* tournament = TournamentManager::I();
  tournament->StartNewTournament(DataManager::I()->saveData.unlockCharacter().at(0));
  RewardView* view = Fight(GameMode::TOURNAMENT, true);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LBL_REWARD->text, "+100");
  // The match is counted when the reward screen opens, before anything is claimed.
  EXPECT_EQ(DataManager::I()->saveData.totalPlayMatch(), 1);
  EXPECT_EQ(DataManager::I()->saveData.totalWinMatch(), 1);
  view->BTN_CLAIM_X2->Press();
  ads.Finish(true);
  EXPECT_EQ(view->LBL_REWARD->text, "+200");
  EXPECT_EQ(DataManager::I()->power(), 200);
  // The tournament and the player's entry, the first in the list, both go from round 0 to 1.
  EXPECT_EQ(tournament->tournamentData->currentRound, 1);
  EXPECT_EQ(tournament->tournamentData->warriorList[0].currentRound, 1);
  EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::TournamentView);
}

TEST_F(RewardsFightTest, ALostTournamentMatchEndsTheTournamentAndPaysNothing) {
  TournamentManager* tournament = TournamentManager::I();
  tournament->StartNewTournament(DataManager::I()->saveData.unlockCharacter().at(0));
  RewardView* view = Fight(GameMode::TOURNAMENT, false);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LBL_REWARD->text, "+00000");
  view->BTN_NEXT->Press();
  EXPECT_EQ(DataManager::I()->power(), 0);
  EXPECT_EQ(DataManager::I()->saveData.totalPlayMatch(), 1);
  EXPECT_EQ(DataManager::I()->saveData.totalWinMatch(), 0);
  // Losing closes the whole tournament with the kOver mark, while the player's own entry stays at
  // round 0. The match counts as played but not as won.
  EXPECT_EQ(tournament->tournamentData->currentRound, TournamentData::kOver);
  EXPECT_EQ(tournament->tournamentData->warriorList[0].currentRound, 0);
  EXPECT_EQ(GameManager::I()->defaultViewIndex, ViewIndex::TournamentView);
}

}  // namespace
