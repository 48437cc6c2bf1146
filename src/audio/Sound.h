#pragma once
// Pairs a SoundData with the audio source that plays it. The source belongs to an object made by
// the owner of the Sound (the fighter's sound handle); the Sound only keeps a weak handle to it.

#include <utility>

#include "audio/SoundData.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

class Sound {
 public:
  explicit Sound(SoundData data) : soundData(std::move(data)) {}

  SoundData soundData;
  engine::Ref<engine::AudioSource> source;

  // Takes a new description: the source gets its clip and loop flag.
  void SetSoundData(const SoundData& data);
  // Takes the source and gives it the current clip and loop flag.
  void SetSource(engine::AudioSource* audioSource);

  // Cancels any fade on the source, sets volume and pitch from the data and starts playback.
  void Play();
  // Stops at once.
  void Stop();
  // Fades the volume to 0 over 0.4 s of game time, then stops.
  void StopSmooth();
  void Pause();
  void Resume();

 private:
  void ApplyClip();
};
