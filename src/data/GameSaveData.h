#pragma once
// The player's progress record (the part the battle reads so far): unlocked warriors and the
// boss ladder. Reached through DataManager::I()->saveData.

#include <cstdint>
#include <vector>

struct BossData {
  std::int32_t bossID = 0;       // current boss stage, an id of the boss table
  std::int32_t bossDamaged = 0;  // damage dealt to that boss in earlier lost attempts
};

class GameSaveData {
 public:
  // Unlocked warrior ids, in the order they were unlocked.
  std::vector<std::int32_t>& unlockCharacter() { return unlockCharacter_; }
  const std::vector<std::int32_t>& unlockCharacter() const { return unlockCharacter_; }
  BossData& bossData() { return bossData_; }
  const BossData& bossData() const { return bossData_; }

 private:
  std::vector<std::int32_t> unlockCharacter_;
  BossData bossData_;
};
