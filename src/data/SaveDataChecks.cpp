/*
 * Brings a loaded save record back within the limits the game can work with, repairing it in place
 * instead of refusing it. CheckSaveData passes each field by reference to a small helper that
 * fixes it and reports whether it did, and the reports are merged into one result. Order matters
 * where one field bounds another: matches played come before matches won, and the boss id before
 * the damage dealt to that boss. A table that is not loaded leaves only the checks that need no
 * table.
 */
#include "data/SaveDataChecks.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "data/ConfigDataManager.h"
#include "engine/core/Log.h"

namespace {

constexpr std::int32_t kRatingCounterMax = 12;
constexpr std::int32_t kLastDayOfMonth = 31;

// Clamps `value` into [lo, hi]; true (after a Warning) when it was outside.
bool Clamp(const char* field, std::int32_t& value, std::int32_t lo, std::int32_t hi) {
  // std::clamp needs lo <= hi, so callers with a computed upper bound must make sure first that it
  // is not negative.
  const std::int32_t fixed = std::clamp(value, lo, hi);
  if (fixed == value) return false;
  // Logged before the assignment, while `value` still holds the stored number.
  engine::Log::Warning("save record: {} {} is outside {}..{}; using {}", field, value, lo, hi, fixed);
  value = fixed;
  return true;
}

bool AtLeastZero(const char* field, std::int32_t& value) {
  if (value >= 0) return false;
  engine::Log::Warning("save record: {} {} is below 0; using 0", field, value);
  value = 0;
  return true;
}

// Dereferences `table` at once, so callers test for null first.
std::int32_t Count(const auto* table) {
  return static_cast<std::int32_t>(table->records.size());
}

// Keeps the first occurrence of each known id. With 99 absent from the table, {1, 2, 2, 99}
// becomes {1, 2}. Without a table only repeats are removed.
bool CheckUnlocked(std::vector<std::int32_t>& ids) {
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  std::set<std::int32_t> seen;
  const auto dropped = std::erase_if(ids, [&](std::int32_t id) {
    if (warriors != nullptr && warriors->GetRecord(id) == nullptr) {
      engine::Log::Warning("save record: unlocked warrior {} is not in {}; dropped", id,
                           ConfigWarrior::kResource);
      return true;
    }
    // insert().second is false when the id is already in the set, which marks a repeat.
    if (!seen.insert(id).second) {
      engine::Log::Warning("save record: warrior {} is unlocked twice; dropped the repeat", id);
      return true;
    }
    return false;
  });
  return dropped > 0;
}

bool CheckBoss(BossData& boss) {
  bool changed = false;
  const ConfigBoss* bosses = ConfigDataManager::configBoss;
  // bossID may equal the count: every boss is beaten.
  changed |= bosses != nullptr ? Clamp("bossData.bossID", boss.bossID, 0, Count(bosses))
                               : AtLeastZero("bossData.bossID", boss.bossID);
  // Looked up after bossID has been clamped, so the damage is measured against the boss that will
  // really be fought. An id without a row gives null, and the damage then only gets its lower
  // bound.
  const ConfigBossRecord* current = bosses != nullptr ? bosses->GetRecord(boss.bossID) : nullptr;
  // Damage at or past the boss's HP would start the fight with a boss already down.
  changed |= current != nullptr && current->hp > 0
                 ? Clamp("bossData.bossDamaged", boss.bossDamaged, 0, current->hp - 1)
                 : AtLeastZero("bossData.bossDamaged", boss.bossDamaged);
  return changed;
}

}  // namespace

bool CheckSaveData(GameSaveData& r) {
  // `changed |= ...` always evaluates its right side, so one repaired field does not stop the
  // later checks, as `||` would.
  bool changed = CheckUnlocked(r.unlockCharacter());
  changed |= AtLeastZero("power", r.power());
  changed |= AtLeastZero("money", r.money());
  changed |= AtLeastZero("rewardVideoView", r.rewardVideoView());
  const ConfigChallenges* challenges = ConfigDataManager::configChallenges;
  // challengesID may equal the count: every challenge is cleared.
  changed |= challenges != nullptr ? Clamp("challengesID", r.challengesID(), 0, Count(challenges))
                                   : AtLeastZero("challengesID", r.challengesID());
  changed |= AtLeastZero("totalPlayMatch", r.totalPlayMatch());
  // The line above has already raised totalPlayMatch to at least 0, so the range is valid. With 10
  // matches played, 14 wins become 10.
  changed |= Clamp("totalWinMatch", r.totalWinMatch(), 0, r.totalPlayMatch());
  changed |= CheckBoss(r.bossData());
  changed |= AtLeastZero("totalLoginDay", r.totalLoginDay());
  changed |= Clamp("lastLoginDate", r.lastLoginDate(), 0, kLastDayOfMonth);
  changed |= Clamp("ratingCounter", r.ratingCounter(), 0, kRatingCounterMax);
  return changed;
}
