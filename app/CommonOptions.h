#pragma once
// The options every command of the executable takes (--headless, --data-dir, --content-dir, --seed,
// --fixed-dt, --frames, --stats, --version; --help comes with every command), and one wording for
// their checks. A command with no use for one still takes it and says why it cannot follow it,
// rather than failing on "arguments not expected".

#include <CLI/CLI.hpp>

#include <cstdint>
#include <string>

// Where one command keeps the common options; a null place refuses the option with `unused`.
struct CommonTargets {
  bool* headless = nullptr;
  std::string* dataDir = nullptr;
  std::string* contentDir = nullptr;
  std::uint64_t* seed = nullptr;
  float* fixedDt = nullptr;
  int* frames = nullptr;
  bool* stats = nullptr;
  const char* framesHelp = "Quit after this many frames";
  const char* unused = "not used by this command";
};

void AddCommonOptions(CLI::App& app, const CommonTargets& targets);

// A whole number of at least `least`: "must be at least 1" rather than a range up to the largest double.
CLI::Validator AtLeast(long long least);
// A number in [low, high] of the given unit: "must be between 0.001 and 0.25 seconds".
CLI::Validator Between(double low, double high, const std::string& unit);

// A folder that holds the game's content: "/tmp is not the game's content folder: no Settings/Controls.json,
// ...".
CLI::Validator ContentFolder();
