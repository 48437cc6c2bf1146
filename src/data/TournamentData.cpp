/*
 * Stores the tournament bracket as JSON text and rebuilds it. Reading goes from the outer round
 * number to the eight warriors and then the match flag, and gives up at the first error. Damage is
 * treated in two ways: a round out of range is pulled back and logged, while a wrong warrior count
 * or an unknown warrior rejects the whole bracket.
 */
#include "data/TournamentData.h"

#include <fmt/format.h>

#include <algorithm>

#include "data/ConfigDataManager.h"
#include "data/SaveJsonFields.h"
#include "engine/core/Log.h"

namespace {

using OrderedJson = nlohmann::ordered_json;
using save_json::ReadInt32;

// Changes `round` in place: -2 becomes 0, 5 becomes 3, and a value already in range logs nothing.
// `field` is used only for the log text.
void ClampRound(const std::string& field, std::int32_t& round) {
  const std::int32_t fixed = std::clamp(round, 0, TournamentData::kOver);
  if (fixed == round) return;
  engine::Log::Warning("tournament record: {} {} is outside 0..{}; using {}", field, round,
                       TournamentData::kOver, fixed);
  round = fixed;
}

bool ReadWarriors(const engine::Json& object, TournamentData& out, std::string& error) {
  const auto it = object.find("warriorList");
  // The end test guards the two that dereference `it`. The exact size keeps every index in the
  // loop valid, both in the JSON list and in the fixed array.
  if (it == object.end() || !it->is_array() || it->size() != TournamentData::kWarriors) {
    error = fmt::format("\"warriorList\" must hold exactly {} warriors", TournamentData::kWarriors);
    return false;
  }
  const ConfigWarrior* warriors = ConfigDataManager::configWarrior;
  for (std::size_t i = 0; i < TournamentData::kWarriors; ++i) {
    const engine::Json& entry = (*it)[i];
    TournamentWarriorData& warrior = out.warriorList[i];
    // A bare number would otherwise look like an entry with both keys absent, and the slot would
    // quietly keep warrior 0.
    if (!entry.is_object()) {
      error = fmt::format("\"warriorList\" entry {} is {}, not an object", i, entry.dump());
      return false;
    }
    if (!ReadInt32(entry, "warriorID", warrior.warriorID, error) ||
        !ReadInt32(entry, "currentRound", warrior.currentRound, error)) {
      return false;
    }
    // An absent warriorID keeps its 0 and goes through the same lookup. When the table is not
    // loaded, any id is accepted.
    if (warriors != nullptr && warriors->GetRecord(warrior.warriorID) == nullptr) {
      error = fmt::format("\"warriorList\" entry {} names warrior {}, which is not in {}", i,
                          warrior.warriorID, ConfigWarrior::kResource);
      return false;
    }
    ClampRound(fmt::format("warriorList[{}].currentRound", i), warrior.currentRound);
  }
  return true;
}

}  // namespace

std::string TournamentDataToJson(const TournamentData& data) {
  OrderedJson json;
  json["currentRound"] = data.currentRound;
  json["warriorList"] = OrderedJson::array();
  // Array order is stored as it is, because a warrior's position decides its first-round opponent.
  // Each entry becomes an object such as {"warriorID":3,"currentRound":1}.
  for (const TournamentWarriorData& w : data.warriorList)
    json["warriorList"].push_back({{"warriorID", w.warriorID}, {"currentRound", w.currentRound}});
  json["startedAMatch"] = data.startedAMatch;
  return json.dump();
}

std::optional<TournamentData> TournamentDataFromJson(const std::string& text, std::string& error) {
  engine::Json object;
  if (!save_json::ParseObject(text, object, error)) return std::nullopt;
  TournamentData data;
  // `data` starts with its defaults, so an absent currentRound stays 0 and an absent startedAMatch
  // stays false; warriorList has no such fallback.
  if (!ReadInt32(object, "currentRound", data.currentRound, error) || !ReadWarriors(object, data, error) ||
      !save_json::ReadBool(object, "startedAMatch", data.startedAMatch, error)) {
    return std::nullopt;
  }
  // Done once all reads have succeeded. Each warrior's own round was already clamped inside
  // ReadWarriors.
  ClampRound("currentRound", data.currentRound);
  return data;
}
