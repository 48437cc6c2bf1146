#pragma once
// An AudioDevice that makes no sound: it keeps each voice's state and advances its time in Update, so
// headless runs and tests can observe playback exactly as a real device would report it.

#include "engine/audio/AudioDevice.h"

#include <cstddef>
#include <vector>

namespace engine {

class NullAudioDevice final : public AudioDevice {
 public:
  VoiceId Play(const AudioClip* clip, float volume, float pitch, bool loop) override;
  void Stop(VoiceId id) override;
  void StopAll() override;
  void Pause(VoiceId id) override;
  void Resume(VoiceId id) override;
  void SetVolume(VoiceId id, float volume) override;
  void SetPitch(VoiceId id, float pitch) override;
  void SetLoop(VoiceId id, bool loop) override;
  bool IsPlaying(VoiceId id) const override;
  bool IsPaused(VoiceId id) const override;
  float Time(VoiceId id) const override;
  // Each unpaused voice advances by dt * pitch. A non-looping voice ends when it reaches the clip's end;
  // a looping one wraps. Negative or non-finite dt is ignored.
  void Update(float dt) override;
  void SetMasterVolume(float volume) override { masterVolume = ClampVolume(volume); }
  float MasterVolume() const override { return masterVolume; }

  // For tests: voices still known (playing or paused), and the settings of one voice
  // (nullptr / 0 / false for unknown ids).
  std::size_t VoiceCount() const { return voices.size(); }
  const AudioClip* Clip(VoiceId id) const;
  float Volume(VoiceId id) const;
  float Pitch(VoiceId id) const;
  bool IsLooping(VoiceId id) const;
  // Voices started since construction.
  std::size_t PlayCount() const { return playCount; }

 private:
  struct Voice {
    VoiceId id = 0;
    const AudioClip* clip = nullptr;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool paused = false;
    double time = 0;
  };

  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;

  // A flat list: a steady stream of one-shots reuses its storage instead of allocating per sound.
  std::vector<Voice> voices;
  VoiceId nextId = 1;
  std::size_t playCount = 0;
  float masterVolume = 1;
};

}  // namespace engine
