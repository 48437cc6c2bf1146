#pragma once
// The game's own names that the engine carries without knowing them, read from the settings:
//   Settings/Controls.json        {"axes": [names], "buttons": [names]}  the control kit, numbered in
//                                 list order (recordings index controls by it)
//   Settings/SortingLayers.json   {"layers": [names]}  drawn in list order, later on top
//   Settings/FighterPalette.json  {"slots": [names]}   what every fighter form's palette fills
// Lists are arrays because the order matters; keys starting with '$' are notes and are skipped.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/ControlNames.h"

struct GameVocabulary {
  engine::ControlNames controls;
  std::vector<std::string> sortingLayers;
  std::vector<std::string> paletteSlots;
};

// Reads the three files under `contentDir`. Throws engine::ContentError naming the file and the key
// (e.g. ".../Settings/Controls.json: /buttons/2: expected a name (a non-empty string)") for a missing file,
// bad JSON, a missing or unknown key, a wrong type, an empty name or a name listed twice.
GameVocabulary LoadGameVocabulary(const std::filesystem::path& contentDir);
