#pragma once
// One music track of the audio manager: its key, its clip and its level. Its source loops. The
// manager makes the source at start-up; the record keeps only a weak handle to it.

#include <string>

#include "audio/MusicIndex.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct Music {
  static constexpr float kFadeSeconds = 0.3f;

  MusicIndex musicIndex = MusicIndex::None;
  // Resource path of the clip ("Audio/music_menu"); empty = silent.
  std::string clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback rate
  // Set at start-up, not read from content.
  engine::Ref<engine::AudioSource> source;

  // Stores the source and sets it to loop; the clip comes with the first Play.
  void SetSource(engine::AudioSource* audioSource);
  // Loads the clip on the first call; cancels a fade still running, sets volume and pitch from
  // the record and plays from the start.
  void Play();
  // Stops at once.
  void Stop();
  // Fades the volume to 0 over kFadeSeconds of game time, then stops. The volume stays at 0
  // until the next Play sets it again.
  void StopFade();
  bool IsPlaying() const;
};
