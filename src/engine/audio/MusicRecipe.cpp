/*
 * Turns the JSON of a music track into a checked MusicRecipe. Instruments are read first, because
 * pattern rows are matched to them by name and stored by their index; patterns come next, because
 * the order list is turned into indices of patterns. Each row is split into tokens, and
 * ParseMusicStep turns each token into a step. Problems are reported with the path of the value at
 * fault.
 */
#include "engine/audio/MusicRecipe.h"

#include "engine/audio/Note.h"
#include "engine/audio/RecipeObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

namespace engine {
namespace {

constexpr int kMaxPatternSteps = 4096;
constexpr int kMaxSongSteps = 1 << 20;

// Gives the pitch in Hz, or 0 for "x"; a real note has a frequency above 0, so the two cannot be
// confused. The token must not be empty, as front() is read; ParseMusicStep refuses empty parts
// beforehand.
double ParsePitch(std::string_view token, std::string_view path) {
  if (token == "x") return 0;
  if (token.front() >= '0' && token.front() <= '9') {
    int midi = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), midi);
    // from_chars stops at the first character that is not a digit, so the end check is what
    // refuses "60a". A number too big for int comes back as an error.
    if (error != std::errc() || end != token.data() + token.size() || midi > 127) {
      FailAt(path, fmt::format("'{}' is not a MIDI note number (0..127)", token));
    }
    return MidiNoteToFrequency(midi);
  }
  const auto midi = ParseNoteName(token);
  if (!midi) FailAt(path, fmt::format("'{}' is not a note (use C4, D#5, Bb3, 60, x, '.' or '-')", token));
  return MidiNoteToFrequency(*midi);
}

// The tokens are views into `row`, so its text must outlive them. A bar sign is dropped only when
// it stands alone: "x - | x x" gives four tokens, while "C4|D4" stays one.
std::vector<std::string_view> SplitSteps(std::string_view row) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while (pos < row.size()) {
    const std::size_t start = row.find_first_not_of(" \t\r\n", pos);
    if (start == std::string_view::npos) break;
    std::size_t end = row.find_first_of(" \t\r\n", start);
    if (end == std::string_view::npos) end = row.size();
    const std::string_view token = row.substr(start, end - start);
    if (token != "|") tokens.push_back(token);
    pos = end;
  }
  return tokens;
}

std::vector<MusicStep> ReadRow(const nlohmann::json& value, const std::string& path) {
  std::vector<std::string> texts;
  if (value.is_string()) {
    texts.push_back(value.get<std::string>());
  } else if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_string()) FailAt(IndexPath(path, i), "must be a string of steps");
      texts.push_back(value[i].get<std::string>());
    }
  } else {
    FailAt(path, "must be a string of steps or a list of such strings");
  }
  std::vector<MusicStep> steps;
  for (const std::string& text : texts) {
    for (std::string_view token : SplitSteps(text)) {
      // Steps are numbered across all joined strings: after a first string of four steps, the
      // second one starts at index 4 in error paths.
      steps.push_back(ParseMusicStep(token, IndexPath(path, steps.size())));
    }
  }
  if (steps.empty()) FailAt(path, "has no steps");
  if (steps.size() > kMaxPatternSteps) FailAt(path, fmt::format("has more than {} steps", kMaxPatternSteps));
  return steps;
}

// Returns the index of the first item with that name, or -1 when there is none.
int FindByName(const auto& items, std::string_view name) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

void ReadInstruments(RecipeObject& root, MusicRecipe& recipe) {
  const nlohmann::json* instruments = root.Find("instruments");
  if (!instruments) root.Fail("instruments", "is required");
  if (!instruments->is_object() || instruments->empty()) {
    root.Fail("instruments", "must be an object naming at least one instrument");
  }
  // nlohmann::json walks the keys of an object in sorted order, so the instruments come out sorted
  // by name, whatever their order in the text.
  for (auto it = instruments->begin(); it != instruments->end(); ++it) {
    RecipeObject object(it.value(), KeyPath(root.PathOf("instruments"), it.key()));
    MusicInstrument instrument;
    instrument.name = it.key();
    ReadSynthPatch(object, instrument.patch);
    object.RejectUnknownKeys();
    recipe.instruments.push_back(std::move(instrument));
  }
}

void ReadPatterns(RecipeObject& root, MusicRecipe& recipe) {
  const nlohmann::json* patterns = root.Find("patterns");
  if (!patterns) root.Fail("patterns", "is required");
  if (!patterns->is_object() || patterns->empty()) {
    root.Fail("patterns", "must be an object naming at least one pattern");
  }
  for (auto it = patterns->begin(); it != patterns->end(); ++it) {
    const std::string patternPath = KeyPath(root.PathOf("patterns"), it.key());
    if (!it.value().is_object() || it.value().empty()) {
      FailAt(patternPath, "must be an object of rows, one per instrument");
    }
    MusicPattern pattern;
    pattern.name = it.key();
    // One slot per instrument, so a row's index is its instrument's index; slots that get no row
    // stay empty and rest.
    pattern.rows.resize(recipe.instruments.size());
    std::string firstRowPath;
    for (auto row = it.value().begin(); row != it.value().end(); ++row) {
      const std::string rowPath = KeyPath(patternPath, row.key());
      const int instrument = FindByName(recipe.instruments, row.key());
      if (instrument < 0) FailAt(rowPath, fmt::format("no instrument is named '{}'", row.key()));
      std::vector<MusicStep> steps = ReadRow(row.value(), rowPath);
      const SynthPatch& patch = recipe.instruments[instrument].patch;
      for (std::size_t s = 0; s < steps.size(); ++s) {
        const auto& pitches = steps[s].pitches;
        // A 0 among the pitches marks an "x", alone or within a chord such as "C4+x". A pitched
        // patch then needs a freq of its own, while an unpitched one passes without it.
        const bool ownPitch = std::find(pitches.begin(), pitches.end(), 0.0) != pitches.end();
        if (ownPitch && patch.IsPitched() && !patch.freq.IsSet()) {
          FailAt(IndexPath(rowPath, s),
                 fmt::format("'x' plays the instrument's own freq, but instruments.{} has none", row.key()));
        }
      }
      const int count = static_cast<int>(steps.size());
      // Zero means that no row has been read yet, as ReadRow refuses rows without steps. The first
      // row sets the length, and its path is kept for the message when a later row differs.
      if (pattern.steps == 0) {
        pattern.steps = count;
        firstRowPath = rowPath;
      } else if (count != pattern.steps) {
        FailAt(rowPath, fmt::format("has {} steps, but {} has {}", count, firstRowPath, pattern.steps));
      }
      pattern.rows[instrument] = std::move(steps);
    }
    recipe.patterns.push_back(std::move(pattern));
  }
}

void ReadOrder(RecipeObject& root, MusicRecipe& recipe) {
  const nlohmann::json* order = root.Find("order");
  if (!order) root.Fail("order", "is required");
  if (!order->is_array() || order->empty()) root.Fail("order", "must be a non-empty list of pattern names");
  // The total is checked after each entry, so it stops at most one pattern past the limit. This
  // also keeps the int sum in TotalSteps from overflowing for a parsed recipe.
  long long totalSteps = 0;
  for (std::size_t i = 0; i < order->size(); ++i) {
    const std::string path = IndexPath(root.PathOf("order"), i);
    if (!(*order)[i].is_string()) FailAt(path, "must be a pattern name");
    const std::string name = (*order)[i].get<std::string>();
    const int pattern = FindByName(recipe.patterns, name);
    if (pattern < 0) FailAt(path, fmt::format("no pattern is named '{}'", name));
    recipe.order.push_back(pattern);
    totalSteps += recipe.patterns[pattern].steps;
    if (totalSteps > kMaxSongSteps)
      FailAt(path, fmt::format("the song is longer than {} steps", kMaxSongSteps));
  }
}

}  // namespace

// "." and "-" count only as whole tokens; anything else is a chord of one or more parts split at
// '+'. "C4+E4+G4" is read from positions 0, 3 and 6.
MusicStep ParseMusicStep(std::string_view token, std::string_view path) {
  MusicStep step;
  if (token == ".") {
    step.kind = StepKind::Hold;
    return step;
  }
  if (token == "-") return step;
  step.kind = StepKind::Play;
  std::size_t pos = 0;
  while (true) {
    const std::size_t plus = token.find('+', pos);
    const std::string_view part = token.substr(pos, plus == std::string_view::npos ? token.npos : plus - pos);
    // Catches an empty token as well as "+C4", "C4++E4" and "C4+"; in the last one, pos equals the
    // token's length and substr gives an empty part.
    if (part.empty()) FailAt(path, fmt::format("'{}' has an empty note in its chord", token));
    step.pitches.push_back(ParsePitch(part, path));
    if (plus == std::string_view::npos) break;
    pos = plus + 1;
  }
  return step;
}

// A pattern counts as often as it is listed: an order of A, A, B with 8 and 16 steps gives 32. At
// 120 bpm and 4 steps per beat, a step lasts 0.125 s and the song 4 s.
int MusicRecipe::TotalSteps() const {
  int total = 0;
  for (int pattern : order)
    total += patterns[pattern].steps;
  return total;
}

void from_json(const nlohmann::json& json, MusicRecipe& recipe) {
  RecipeObject object(json, "");
  // Filled apart from `recipe` and moved over at the end, so a throw on bad content leaves the
  // caller's recipe as it was.
  MusicRecipe result;
  result.name = object.String("name", "");
  result.bpm = object.RequiredNumber("bpm", 20, 400);
  result.stepsPerBeat = static_cast<int>(object.Integer("stepsPerBeat", 4, 1, 16));
  result.loop = object.Bool("loop", true);
  result.seed =
      static_cast<std::uint32_t>(object.Integer("seed", MusicRecipe::kDefaultSeed, 0, 0xFFFFFFFFll));
  result.volume = object.Number("volume", 1, 0, 8);
  // These three calls must keep their order, since each looks up names that the one before has
  // stored.
  ReadInstruments(object, result);
  ReadPatterns(object, result);
  ReadOrder(object, result);
  object.RejectUnknownKeys();
  recipe = std::move(result);
}

}  // namespace engine
