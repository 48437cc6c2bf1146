#pragma once
// What `valdrome balance` measured and how it is shown: the win-rate matrix as text, the JSON
// report and the heat map picture.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/Json.h"

struct BalanceWarrior {
  int id = 0;
  std::string name;
};

// The fights of warriors a and b (indices, a < b), both ways round.
struct BalancePair {
  int a = 0, b = 0;
  int fights = 0;
  int aWins = 0, bWins = 0, draws = 0;
  double seconds = 0;  // summed fight lengths

  double MeanSeconds() const { return fights > 0 ? seconds / fights : 0; }
};

struct BalanceResult {
  std::vector<BalanceWarrior> warriors;
  std::vector<BalancePair> pairs;
  int fights = 0;
  int level = 0;
  std::uint64_t seed = 0;
  double wallSeconds = 0;

  // The pairing of warriors i and j in either order; created when missing.
  BalancePair& Pair(int i, int j);
  const BalancePair* FindPair(int i, int j) const;
  // Share of i's fights against j that i won (draws count as fought, not won); -1 without fights.
  double WinRate(int i, int j) const;
  // Over all of i's fights.
  double OverallWinRate(int i) const;
  int FightsOf(int i) const;
  int Draws() const;
  int TotalFights() const;
};

void PrintBalanceMatrix(const BalanceResult& result, std::FILE* out);
engine::Json BalanceJson(const BalanceResult& result);
// The matrix as coloured cells (red: the row's warrior loses, blue: it wins) with each row's total
// and each pairing's mean length. False when the file cannot be written.
bool WriteBalanceHeatMap(const BalanceResult& result, const std::filesystem::path& file,
                         const std::filesystem::path& fontDir);
