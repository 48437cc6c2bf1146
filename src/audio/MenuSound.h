#pragma once
// One menu sound of the audio manager: the key it is played by, its clip and its level. The
// manager makes the audio source at start-up; the record keeps only a weak handle to it.

#include <string>

#include "audio/MenuSoundIndex.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct MenuSound {
  MenuSoundIndex soundIndex = MenuSoundIndex::None;
  // Resource path of the clip ("Audio/ui_click"); empty = silent.
  std::string clip;
  float volume = 0.7f;  // 0..1
  float pitch = 1.0f;   // playback rate
  // Set at start-up, not read from content.
  engine::Ref<engine::AudioSource> source;

  // Stores the source and gives it the clip.
  void SetSource(engine::AudioSource* audioSource);
  // Sets the source's volume and pitch from the record and plays the clip from its start.
  void Play();
};
