#pragma once
// One sound of a fighter's form: which key it answers to, its clip and how it is played.

#include <string>

#include "audio/SoundIndex.h"

struct SoundData {
  SoundIndex soundIndex = SoundIndex::None;
  // Resource path of the clip ("Audio/punch_hit"); empty = silent.
  std::string clip;
  float volume = 0.7f;
  float pitch = 1.0f;
  bool isLoop = false;
};
