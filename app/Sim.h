#pragma once
// `valdrome sim`: whole fights without a person at the keys. The player's fighter is flown by the
// autopilot or a scripted player through the controls kit, the bot by its own brain; each fight
// runs headless with a fixed 1/60 s step and a seed of its own (base seed + fight number), so every
// fight can be replayed. Every fight starts from the save record as it was when the run began
// (unless `carrySave`), so one fight's outcome never shapes the next. One JSON line per fight goes
// to stdout, a progress bar to stderr, a summary line last.

#include <cstdint>
#include <string>

#include "bot/Pilot.h"
#include "flow/GameBoot.h"

struct SimOptions {
  MatchOptions match;
  PilotChoice pilot;  // the autopilot at skill 2 unless chosen
  int fights = 10;
  std::uint64_t seed = 1;
  std::string traceDir;  // one trace file per fight when set
  std::string contentDir;
  // Saves and settings; unset, a throwaway folder (the player's save is never touched).
  std::string dataDir;
  // A fight still running after this much game time from its start is stopped as a draw.
  float timeLimit = 180.0f;
  // Lets each fight's changes to the save record (the boss's damage) carry into the next.
  bool carrySave = false;
  // Each fight draws both warriors (from the shop's) and the map by its seed; the player owns the
  // whole roster.
  bool roster = false;
  // The player owns every warrior (and so every transformation) without drawing the warriors.
  bool ownAll = false;
  // Prints the memory read-out at the end.
  bool stats = false;
  // Plays the menu game's modes from a fresh save and reports the shop purchases (Economy.h);
  // `fights` caps the run.
  bool economy = false;
};

// Runs the fights; returns the process exit code (0, or 2 with a message for bad input).
int RunSim(const SimOptions& options);
