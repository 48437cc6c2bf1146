/*
 * Plays a game from a fresh save to see how many fights it takes to earn the shop's warriors. Run
 * repeats a round of one challenge, one tournament and two versus fights, with a boss in every
 * second round, until the fight limit is reached or nothing is left to buy. The modes play through
 * Fight, which calls the caller's function and counts; paid wins go on to Pay, which raises the
 * power and lets Shop spend it. The progress lives in the game-wide managers, so a run replaces
 * the save data they hold.
 */
#include "Economy.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "data/ConfigBattleMap.h"
#include "data/ConfigBoss.h"
#include "data/ConfigChallenges.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/DataManager.h"
#include "data/GameManager.h"
#include "engine/core/RandomGenerator.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Json.h"
#include "flow/TournamentManager.h"

namespace {

// Versus pays the same on every level.
constexpr std::int32_t kVersusReward = 200;

struct Purchase {
  std::int32_t id = 0;
  std::string name;
  std::int32_t price = 0;
  int fight = 0;  // fights played when it was bought
};

// Good for one run: the counts, purchases and tallies start empty and are never reset, so
// RunEconomy makes a new object each time.
class EconomyRun {
 public:
  EconomyRun(int maxFights, std::uint64_t seed, const EconomyFight& fight)
      : maxFights_(maxFights), pick_(seed * 104729 + 3), fight_(fight) {}

  int Run() {
    DataManager::I()->saveData.InitData();  // a first start: the free warriors, nothing else
    GameManager::I()->gameDiff = GAME_DIFFICULT::NORMAL;
    TournamentManager* tournament = TournamentManager::I();
    engine::SceneManager::I().DontDestroyOnLoad(tournament->gameObject());
    const std::vector<std::int32_t>& owned = DataManager::I()->saveData.unlockCharacter();
    // The first warrior owned is played until Shop buys one. The 1 is a fallback for an empty
    // list.
    warrior_ = owned.empty() ? 1 : owned.front();
    // Each mode checks Over again by itself, because the one before it may have used the last
    // fight or bought the last warrior.
    for (int round = 0; !Over(); ++round) {
      Challenge();
      TournamentRun();
      Versus();
      Versus();
      // Rounds count from 0, so the boss comes at the end of the second round, the fourth and so
      // on.
      if (round % 2 == 1) Boss();
    }
    Report();
    // The run's end state stays in the data folder for a look (or a screenshot) afterwards.
    tournament->SaveGameData();
    DataManager::I()->SaveGameData();
    return 0;
  }

 private:
  // NextLocked is also null when the warrior table is missing, so the run then ends before its
  // first fight.
  bool Over() const { return fights_ >= maxFights_ || NextLocked() == nullptr; }

  // The cheapest shop warrior not yet owned (the first in table order among equals).
  static const ConfigWarriorRecord* NextLocked() {
    const ConfigWarrior* table = ConfigDataManager::configWarrior;
    if (table == nullptr) return nullptr;
    const ConfigWarriorRecord* best = nullptr;
    for (const ConfigWarriorRecord& w : table->records) {
      if (!w.show_on_shop || DataManager::I()->IsUnlockCharacter(w.id)) continue;
      if (best == nullptr || w.unlock_power < best->unlock_power) best = &w;
    }
    return best;
  }

  std::int32_t RandomMap() {
    const ConfigBattleMap* maps = ConfigDataManager::configBattleMap;
    if (maps == nullptr || maps->records.empty()) return 1;
    // Relies on Range leaving out its upper end, as the result is used as an index.
    return maps->records[static_cast<std::size_t>(pick_.Range(0, static_cast<int>(maps->records.size())))].id;
  }

  // One fight in `mode`; a draw counts as a loss.
  bool Fight(const char* mode, std::int32_t p1, std::int32_t p2, std::int32_t map, std::int32_t ai) {
    MatchOptions match;
    match.mode = mode;
    match.p1 = p1;
    match.p2 = p2;
    match.map = map;
    match.ai = ai;
    // The function gets the number of fights played before this one, so the first call receives 0.
    // The count goes up afterwards, so a purchase after the first win is recorded at fight 1.
    const bool won = fight_(match, fights_);
    ++fights_;
    Tally& tally = tallies_[mode];
    ++tally.fights;
    if (won) ++tally.wins;
    std::fprintf(stderr, "\rfight %d", fights_);
    return won;
  }

  void Pay(const char* mode, std::int32_t amount) {
    // The power must be raised before Shop runs, so that a win can pay for a warrior at once.
    DataManager::I()->RaisePower(amount);
    tallies_[mode].paid += amount;
    Shop();
  }

  void Shop() {
    DataManager* data = DataManager::I();
    // One payment may buy several warriors. With 500 power and prices of 200, 250 and 400, the
    // first two are bought and the loop stops with 50 left. If the cheapest is out of reach the
    // rest are too. The loop moves on only because a bought warrior then counts as unlocked.
    while (const ConfigWarriorRecord* next = NextLocked()) {
      if (data->power() < next->unlock_power) return;
      data->UnlockNewCharacter(next->unlock_power, next->id);
      purchases_.push_back({next->id, next->name, next->unlock_power, fights_});
      warrior_ = next->id;  // a new warrior is the one to play
      engine::Json line = {{"bought", next->id},
                           {"name", next->name},
                           {"price", next->unlock_power},
                           {"fights", fights_},
                           {"balance", data->power()}};
      std::printf("%s\n", line.dump().c_str());
      std::fflush(stdout);
    }
  }

  void Challenge() {
    if (Over()) return;
    const ConfigChallenges* table = ConfigDataManager::configChallenges;
    const std::int32_t stage = DataManager::I()->saveData.challengesID();
    const ConfigChallengesRecord* record = table != nullptr ? table->GetRecord(stage) : nullptr;
    // No record for the saved stage means there is no challenge to play, and the round goes on
    // with the tournament.
    if (record == nullptr) return;
    // The challenge names its own player warrior, so warrior_ is not used here. A loss leaves the
    // stage alone, and the next round tries it again.
    if (!Fight("CHALLENGES", record->player_id, record->enemy_id, record->map_id, record->difficult)) return;
    DataManager::I()->UpdateChallenges();
    Pay("CHALLENGES", record->reward);
  }

  void TournamentRun() {
    TournamentManager* tournament = TournamentManager::I();
    tournament->StartNewTournament(warrior_);
    // Plays on until a loss, the end of the tournament or the end of the run. Pay can buy the last
    // warrior between two rounds, so Over is checked each time.
    while (!Over() && tournament->tournamentData->currentRound < TournamentData::kOver) {
      GameManager* gm = GameManager::I();
      gm->RandomEnemyAI();
      tournament->UpdateMatchStarted();
      const bool won = Fight("TOURNAMENT", tournament->GetPlayerWarriorID(), tournament->GetEnemyWarriorID(),
                             RandomMap(), gm->enemyAILv);
      DataManager::I()->UpdatePlayLog(won);
      if (!won) {
        tournament->EndTournament();
        return;
      }
      // Read before FinishRound, while the round just won is still the current one.
      const std::int32_t reward = tournament->GetReward();
      tournament->FinishRound();
      Pay("TOURNAMENT", reward);
    }
  }

  void Versus() {
    if (Over()) return;
    std::vector<std::int32_t> others;
    for (std::int32_t id : DataManager::I()->saveData.unlockCharacter()) {
      if (id != warrior_) others.push_back(id);
    }
    // With no other warrior unlocked, the bot flies the same one as the player.
    const std::int32_t bot =
        others.empty() ? warrior_
                       : others[static_cast<std::size_t>(pick_.Range(0, static_cast<int>(others.size())))];
    GameManager* gm = GameManager::I();
    // Must come before the fight, which takes the bot's level from enemyAILv.
    gm->RandomVersusEnemyAI();
    if (Fight("VERSUS", warrior_, bot, RandomMap(), gm->enemyAILv)) Pay("VERSUS", kVersusReward);
  }

  void Boss() {
    if (Over()) return;
    const ConfigBoss* table = ConfigDataManager::configBoss;
    const ConfigBossRecord* record =
        table != nullptr ? table->GetRecord(DataManager::I()->saveData.bossData().bossID) : nullptr;
    if (record == nullptr) return;
    // A boss win pays nothing: it opens the next boss.
    if (Fight("BOSS", warrior_, record->boss_id, record->map_id, record->difficult))
      DataManager::I()->LoadNewBoss();
  }

  void Report() const {
    // Ends the line that Fight keeps rewriting on stderr. The table and the summary go to stdout.
    std::fprintf(stderr, "\n");
    std::printf("%-28s %7s %7s\n", "warrior", "price", "fights");
    for (const Purchase& p : purchases_)
      std::printf("%-28s %7d %7d\n", p.name.c_str(), p.price, p.fight);
    // The next warrior in line, if one is left, closes the table with a dash because it was not
    // bought.
    if (const ConfigWarriorRecord* left = NextLocked())
      std::printf("%-28s %7d %7s\n", left->name.c_str(), left->unlock_power, "-");
    engine::Json summary = {{"summary", true},
                            {"fights", fights_},
                            {"bought", purchases_.size()},
                            {"balance", DataManager::I()->power()}};
    // Modes come out in alphabetical order, and one that was never fought has no entry, since
    // tallies_ gets its entries on first use.
    for (const auto& [mode, tally] : tallies_)
      summary["modes"][mode] = {{"fights", tally.fights}, {"wins", tally.wins}, {"paid", tally.paid}};
    std::printf("%s\n", summary.dump().c_str());
    std::fflush(stdout);
  }

  struct Tally {
    int fights = 0;
    int wins = 0;
    std::int64_t paid = 0;
  };

  int maxFights_;
  engine::RandomGenerator pick_;
  // Only a reference, so the function passed in must outlive the run.
  const EconomyFight& fight_;
  int fights_ = 0;
  std::int32_t warrior_ = 1;
  std::vector<Purchase> purchases_;
  std::map<std::string, Tally> tallies_;
};

}  // namespace

// The temporary object lives until Run returns, and so does the caller's `fight` that it refers
// to.
int RunEconomy(int maxFights, std::uint64_t seed, const EconomyFight& fight) {
  return EconomyRun(maxFights, seed, fight).Run();
}
