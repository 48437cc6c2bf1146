#pragma once
// The player's progress record, kept by DataManager (DataManager::I()->saveData) and stored as JSON
// text (SaveDataJson.h). Fields are reached through accessors named as the JSON keys.

#include <cstdint>
#include <string>
#include <vector>

struct BossData {
  std::int32_t bossID = 0;       // current boss stage, an id of the boss table
  std::int32_t bossDamaged = 0;  // damage dealt to that boss in earlier lost attempts

  friend bool operator==(const BossData&, const BossData&) = default;
};

class GameSaveData {
 public:
  // The format written today; 1 is the older one that UpdateVersion lifts.
  static constexpr std::int32_t kCodeVersion = 2;
  // The zero date-time in the serialiser's ISO form; the game never sets lastLogin.
  static constexpr const char* kZeroDateTime = "0001-01-01T00:00:00";

  // The first-start record: version 2, every warrior whose unlock price is 0 unlocked (in warrior
  // table order), counters and boss progress at zero. Reads ConfigDataManager::configWarrior; with
  // no table loaded nobody is unlocked.
  void InitData();
  // A version-1 record gains the free warriors it lacks (at the end, in table order) and becomes
  // version 2. Any other version is left as it is. True when the record changed.
  bool UpdateVersion();

  std::int32_t& codeVersion() { return codeVersion_; }
  std::int32_t codeVersion() const { return codeVersion_; }
  // Unlocked warrior ids, in the order they were unlocked.
  std::vector<std::int32_t>& unlockCharacter() { return unlockCharacter_; }
  const std::vector<std::int32_t>& unlockCharacter() const { return unlockCharacter_; }
  // The Kora balance.
  std::int32_t& power() { return power_; }
  std::int32_t power() const { return power_; }
  // A second balance, shown on the mode-select screen; nothing changes it.
  std::int32_t& money() { return money_; }
  std::int32_t money() const { return money_; }
  // Rewarded videos watched today.
  std::int32_t& rewardVideoView() { return rewardVideoView_; }
  std::int32_t rewardVideoView() const { return rewardVideoView_; }
  // Number of the next challenge stage, 0-based.
  std::int32_t& challengesID() { return challengesID_; }
  std::int32_t challengesID() const { return challengesID_; }
  // Tournament matches played and won.
  std::int32_t& totalPlayMatch() { return totalPlayMatch_; }
  std::int32_t totalPlayMatch() const { return totalPlayMatch_; }
  std::int32_t& totalWinMatch() { return totalWinMatch_; }
  std::int32_t totalWinMatch() const { return totalWinMatch_; }
  BossData& bossData() { return bossData_; }
  const BossData& bossData() const { return bossData_; }
  // Daily-login balls collected in total, and the day of the month (1-31) of the last one.
  std::int32_t& totalLoginDay() { return totalLoginDay_; }
  std::int32_t totalLoginDay() const { return totalLoginDay_; }
  std::int32_t& lastLoginDate() { return lastLoginDate_; }
  std::int32_t lastLoginDate() const { return lastLoginDate_; }
  // ISO date-time text; kept as read, never set by the game.
  std::string& lastLogin() { return lastLogin_; }
  const std::string& lastLogin() const { return lastLogin_; }
  // Won fights counted by the rating prompt; it stops at 12.
  std::int32_t& ratingCounter() { return ratingCounter_; }
  std::int32_t ratingCounter() const { return ratingCounter_; }

  friend bool operator==(const GameSaveData&, const GameSaveData&) = default;

 private:
  // Appends every free warrior not yet unlocked, in table order; true when one was added.
  bool AddFreeWarriors();

  std::int32_t codeVersion_ = 0;
  std::vector<std::int32_t> unlockCharacter_;
  std::int32_t power_ = 0;
  std::int32_t money_ = 0;
  std::int32_t rewardVideoView_ = 0;
  std::int32_t challengesID_ = 0;
  std::int32_t totalPlayMatch_ = 0;
  std::int32_t totalWinMatch_ = 0;
  BossData bossData_;
  std::int32_t totalLoginDay_ = 0;
  std::int32_t lastLoginDate_ = 0;
  std::string lastLogin_ = kZeroDateTime;
  std::int32_t ratingCounter_ = 0;
};
