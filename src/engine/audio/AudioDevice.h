#pragma once
// What an audio backend provides: voices that play clips. A voice is one playback of one clip, named by a
// VoiceId that stays unique for the life of the device (ids are never reused), so a component can keep the
// id of its last playback and forward Play/Pause/Resume/Stop/IsPlaying/Time to it. Calls with an id that
// is unknown, stopped or finished do nothing and report "not playing", time 0.
//
// The device does not own clips: a clip must outlive every voice that plays it (clips live in the
// resource cache). Backends: NullAudioDevice (headless, tests) and the SDL mixer one.

#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace engine {

class AudioDevice {
 public:
  using VoiceId = std::uint32_t;
  static constexpr VoiceId kNoVoice = 0;
  static constexpr float kMinPitch = 0.01f;
  static constexpr float kMaxPitch = 8.0f;

  virtual ~AudioDevice() = default;

  // Starts playing `clip` from its beginning. `volume` 0..1 (clamped) is multiplied by the master volume;
  // `pitch` is the playback rate (1 normal, 2 an octave up and twice as fast), clamped to
  // kMinPitch..kMaxPitch. Returns kNoVoice when `clip` is null.
  virtual VoiceId Play(const AudioClip* clip, float volume, float pitch, bool loop) = 0;
  // Ends the voice; its id becomes unknown.
  virtual void Stop(VoiceId id) = 0;
  virtual void StopAll() = 0;
  // A paused voice keeps its time and stays known, but does not advance and is not "playing".
  virtual void Pause(VoiceId id) = 0;
  virtual void Resume(VoiceId id) = 0;
  virtual void SetVolume(VoiceId id, float volume) = 0;
  virtual void SetPitch(VoiceId id, float pitch) = 0;
  // Turning looping off lets the voice end at the clip's end; turning it on keeps it going.
  virtual void SetLoop(VoiceId id, bool loop) = 0;
  // True while the voice is sounding: started, not paused, not stopped and not finished.
  virtual bool IsPlaying(VoiceId id) const = 0;
  // True while the voice is paused (and so not playing).
  virtual bool IsPaused(VoiceId id) const = 0;
  // Seconds into the clip (clip time: advances by dt * pitch); 0 for unknown voices.
  virtual float Time(VoiceId id) const = 0;
  // Called once per frame with the frame time in seconds; ends finished voices.
  virtual void Update(float dt) = 0;
  // 0..1 (clamped), applied on top of every voice's volume.
  virtual void SetMasterVolume(float volume) = 0;
  virtual float MasterVolume() const = 0;

  // The clamping every backend applies; non-finite input gives the neutral value.
  static float ClampVolume(float volume) {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
  }
  static float ClampPitch(float pitch) {
    return std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  }
};

}  // namespace engine
