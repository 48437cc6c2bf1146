#pragma once
// The stored tournament bracket ("TOURNAMENT_DATA"), written and read by the tournament screens.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TournamentWarriorData {
  std::int32_t warriorID = 0;     // warrior id
  std::int32_t currentRound = 0;  // rounds this warrior has won

  friend bool operator==(const TournamentWarriorData&, const TournamentWarriorData&) = default;
};

struct TournamentData {
  static constexpr std::size_t kWarriors = 8;
  static constexpr std::int32_t kOver = 3;  // currentRound once the final is played

  std::int32_t currentRound = 0;  // 0 quarter-final, 1 semi-final, 2 final, 3 over
  // Position 0 is the player's warrior, 1-7 the bots'; first-round pairs (0,1) (2,3) (4,5) (6,7).
  std::array<TournamentWarriorData, kWarriors> warriorList{};
  bool startedAMatch = false;  // a match was started and not yet settled

  friend bool operator==(const TournamentData&, const TournamentData&) = default;
};

// The bracket as stored: one JSON object without whitespace.
std::string TournamentDataToJson(const TournamentData& data);

// Reads stored text. Nullopt, with `error`, when it is not a JSON object, a key holds the wrong
// type, or `warriorList` does not hold exactly eight warriors. Rounds out of range are clamped and
// warrior ids not in the warrior table (when loaded) make the bracket unusable, each logged.
std::optional<TournamentData> TournamentDataFromJson(const std::string& text, std::string& error);
