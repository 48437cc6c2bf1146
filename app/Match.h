#pragma once
// The direct way into a fight (until the menus exist): who fights whom, where, how.

#include <cstdint>
#include <string>

#include "data/SharedTypes.h"

struct MatchOptions {
  int p1 = 1;
  int p2 = 2;
  int map = 1;
  std::string mode = "VERSUS";
  int ai = 1;
};

// Turns "VERSUS" etc. into the mode; false for an unknown name.
bool ParseGameMode(const std::string& name, GameMode& out);

// Loads the config tables (one per frame) and the match record's managers, kept across scenes.
void LoadGameData();
// Checks the match against the tables; on failure `error` names the id and the table.
bool ValidateMatch(const MatchOptions& match, std::string& error);
// Writes the match into the game manager.
void ApplyMatch(const MatchOptions& match);
