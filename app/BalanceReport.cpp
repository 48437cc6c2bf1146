/*
 * Works out win rates from the fight counts of each pairing and shows them as a text matrix, as
 * JSON and as a picture. Indices are positions in `warriors`, and a pairing is stored once with
 * its lower index first, so lookups put their two arguments in order before comparing. WinRate
 * returns -1 for a pairing without fights, and both matrix writers test for that before they fill
 * a cell. The three writers only read the result, so the counting must be finished before they are
 * called.
 */
#include "BalanceReport.h"

#include <algorithm>
#include <cmath>

#include "SheetCanvas.h"

// Pair(5, 2) and Pair(2, 5) both give the entry {2, 5}. Adding a pairing may move the vector's
// storage, so a returned reference holds only until the next new pairing.
BalancePair& BalanceResult::Pair(int i, int j) {
  const int a = std::min(i, j);
  const int b = std::max(i, j);
  for (BalancePair& pair : pairs) {
    if (pair.a == a && pair.b == b) return pair;
  }
  pairs.push_back({a, b});
  return pairs.back();
}

// Returns null instead of adding an entry, so it works on a const result. RunBalance adds no
// pairing of a warrior with itself, so the diagonal of the matrix finds nothing.
const BalancePair* BalanceResult::FindPair(int i, int j) const {
  for (const BalancePair& pair : pairs) {
    if (pair.a == std::min(i, j) && pair.b == std::max(i, j)) return &pair;
  }
  return nullptr;
}

double BalanceResult::WinRate(int i, int j) const {
  const BalancePair* pair = FindPair(i, j);
  if (pair == nullptr || pair->fights == 0) return -1;
  // With 60 wins for a, 30 for b and 10 draws in 100 fights, a gets 0.6 and b gets 0.3, so the two
  // rates need not add up to 1. The cast comes first to avoid integer division.
  return static_cast<double>(pair->a == i ? pair->aWins : pair->bWins) / pair->fights;
}

int BalanceResult::FightsOf(int i) const {
  int fought = 0;
  for (const BalancePair& pair : pairs) {
    if (pair.a == i || pair.b == i) fought += pair.fights;
  }
  return fought;
}

// Adds up wins and fights before dividing, so pairings weigh by their fights. With 1 win in 2 and
// 30 in 100 the rate is 31 / 102, about 0.30, not the 0.40 that averaging the two rates would
// give.
double BalanceResult::OverallWinRate(int i) const {
  int won = 0;
  for (const BalancePair& pair : pairs) {
    if (pair.a == i) won += pair.aWins;
    if (pair.b == i) won += pair.bWins;
  }
  const int fought = FightsOf(i);
  return fought > 0 ? static_cast<double>(won) / fought : -1;
}

int BalanceResult::Draws() const {
  int draws = 0;
  for (const BalancePair& pair : pairs)
    draws += pair.draws;
  return draws;
}

int BalanceResult::TotalFights() const {
  int fights = 0;
  for (const BalancePair& pair : pairs)
    fights += pair.fights;
  return fights;
}

void PrintBalanceMatrix(const BalanceResult& r, std::FILE* out) {
  const int n = static_cast<int>(r.warriors.size());
  std::fprintf(out, "win rate of the row against the column, %d fights per pairing, level %d, seed %llu\n",
               r.fights, r.level, static_cast<unsigned long long>(r.seed));
  // The 26 blank columns match the row heading below: two for the number, one space and 23 for the
  // name. Longer names are cut at 23 bytes so that the columns stay aligned.
  std::fprintf(out, "%-26s", "");
  for (int j = 0; j < n; ++j)
    std::fprintf(out, " %6d", j + 1);
  std::fprintf(out, "  total\n");
  for (int i = 0; i < n; ++i) {
    std::fprintf(out, "%2d %-23.23s", i + 1, r.warriors[static_cast<std::size_t>(i)].name.c_str());
    for (int j = 0; j < n; ++j) {
      const double rate = r.WinRate(i, j);
      // Catches the diagonal and pairings without fights. The dash, the percentage and the column
      // number each take seven characters.
      if (rate < 0) {
        std::fprintf(out, " %6s", "-");
      } else {
        std::fprintf(out, " %5.0f%%", rate * 100);
      }
    }
    std::fprintf(out, " %5.1f%%\n", r.OverallWinRate(i) * 100);
  }
  double longest = 0;
  double shortest = 1e9;
  for (const BalancePair& pair : r.pairs) {
    // MeanSeconds gives 0 for a pairing without fights, which would otherwise show up as the
    // shortest fight.
    if (pair.fights == 0) continue;
    longest = std::max(longest, pair.MeanSeconds());
    shortest = std::min(shortest, pair.MeanSeconds());
  }
  const int total = r.TotalFights();
  std::fprintf(out, "mean fight length per pairing: %.1f s to %.1f s; draws %d of %d (%.1f%%); %.0f s wall\n",
               shortest, longest, r.Draws(), total, total > 0 ? 100.0 * r.Draws() / total : 0.0,
               r.wallSeconds);
}

// Builds the report with warrior ids in place of list indices, so a reader does not depend on the
// order of the warriors.
engine::Json BalanceJson(const BalanceResult& r) {
  engine::Json json;
  json["fightsPerPairing"] = r.fights;
  json["level"] = r.level;
  json["seed"] = r.seed;
  json["wallSeconds"] = std::round(r.wallSeconds);
  json["draws"] = r.Draws();
  json["fights"] = r.TotalFights();
  json["warriors"] = engine::Json::array();
  for (std::size_t i = 0; i < r.warriors.size(); ++i) {
    const int index = static_cast<int>(i);
    // Win rates are rounded to three decimals: 2 wins in 3 fights become 0.667. A warrior without
    // fights keeps the -1.
    json["warriors"].push_back({{"id", r.warriors[i].id},
                                {"name", r.warriors[i].name},
                                {"fights", r.FightsOf(index)},
                                {"winRate", std::round(r.OverallWinRate(index) * 1000) / 1000}});
  }
  json["pairs"] = engine::Json::array();
  for (const BalancePair& pair : r.pairs) {
    json["pairs"].push_back({{"a", r.warriors[static_cast<std::size_t>(pair.a)].id},
                             {"b", r.warriors[static_cast<std::size_t>(pair.b)].id},
                             {"fights", pair.fights},
                             {"aWins", pair.aWins},
                             {"bWins", pair.bWins},
                             {"draws", pair.draws},
                             {"meanSeconds", std::round(pair.MeanSeconds() * 10) / 10}});
  }
  return json;
}

namespace {

// 0 (the row always loses) red, 0.5 grey, 1 blue.
SheetColor RateColor(double rate) {
  // The clamp keeps the mixing factors between 0 and 1, so the colour parts always fit in a byte.
  const double t = std::clamp(rate, 0.0, 1.0);
  const auto mix = [](double from, double to, double k) {
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * k));
  };
  if (t < 0.5) {
    // A rate of 0.25 gives k = 0.5 and the colour 135, 56, 62. Both halves use the same grey of
    // 70, 72, 84 at 0.5, so there is no jump in the middle; a change to it must be made in both.
    const double k = t / 0.5;
    return {mix(200, 70, k), mix(40, 72, k), mix(40, 84, k), 255};
  }
  // A rate of 0.75 gives k = 0.5 here and the colour 55, 91, 147.
  const double k = (t - 0.5) / 0.5;
  return {mix(70, 40, k), mix(72, 110, k), mix(84, 210, k), 255};
}

// Rounds to the nearest whole percent and leaves out the sign: 0.666 gives "67".
std::string Percent(double rate) {
  return std::to_string(static_cast<int>(std::lround(rate * 100)));
}

}  // namespace

bool WriteBalanceHeatMap(const BalanceResult& r, const std::filesystem::path& file,
                         const std::filesystem::path& fontDir) {
  constexpr int kCell = 46;
  constexpr int kNames = 230;
  constexpr int kTop = 90;
  constexpr int kTotal = 90;
  const int n = static_cast<int>(r.warriors.size());
  // The picture grows with the number of warriors: ten of them give 230 + 460 + 90 + 20 = 800 wide
  // and 90 + 460 + 70 = 620 high.
  const int width = kNames + n * kCell + kTotal + 20;
  const int height = kTop + n * kCell + 70;
  SheetCanvas canvas(width, height, {16, 18, 26, 255}, fontDir);
  const SheetColor text{230, 230, 236, 255};
  const SheetColor dim{150, 154, 170, 255};
  canvas.Text("Win rate of the row against the column (" + std::to_string(r.fights) +
                  " fights per pairing, level " + std::to_string(r.level) + ")",
              12, 10, 16, text, true);
  canvas.Text("cell: win %, small: mean fight length in s", 12, 34, 12, dim);
  for (int j = 0; j < n; ++j)
    canvas.Text(std::to_string(j + 1), kNames + j * kCell + kCell / 2, kTop - 22, 13, text, true, true);
  canvas.Text("total", kNames + n * kCell + kTotal / 2, kTop - 22, 13, text, true, true);
  for (int i = 0; i < n; ++i) {
    const BalanceWarrior& w = r.warriors[static_cast<std::size_t>(i)];
    const int y = kTop + i * kCell;
    canvas.Text(std::to_string(i + 1) + "  " + w.name, 12, y + kCell / 2 - 9, 13, text);
    for (int j = 0; j < n; ++j) {
      const int x = kNames + j * kCell;
      const double rate = r.WinRate(i, j);
      if (rate < 0) {
        // The fill is one pixel smaller on each side, which leaves two pixels of background
        // between cells as grid lines. Skipping the rest also keeps the code below from using a
        // null pairing.
        canvas.FillRect(x + 1, y + 1, kCell - 2, kCell - 2, {34, 36, 46, 255});
        continue;
      }
      canvas.FillRect(x + 1, y + 1, kCell - 2, kCell - 2, RateColor(rate));
      canvas.Text(Percent(rate), x + kCell / 2, y + 6, 14, text, true, true);
      // Not null here, since WinRate found this same pairing and it has fights.
      const BalancePair* pair = r.FindPair(i, j);
      canvas.Text(std::to_string(static_cast<int>(std::lround(pair->MeanSeconds()))) + "s", x + kCell / 2,
                  y + 25, 10, text, false, true);
    }
    const double overall = r.OverallWinRate(i);
    // The total column starts 8 pixels after the matrix and is 74 wide, so it stands apart from
    // the cells.
    const int x = kNames + n * kCell + 8;
    canvas.FillRect(x, y + 1, kTotal - 16, kCell - 2, RateColor(overall));
    canvas.Text(Percent(overall) + "%", x + (kTotal - 16) / 2, y + 13, 15, text, true, true);
  }
  const int total = r.TotalFights();
  canvas.Text("draws " + std::to_string(r.Draws()) + " of " + std::to_string(total) + " fights", 12,
              kTop + n * kCell + 20, 13, dim);
  return canvas.Save(file);
}
