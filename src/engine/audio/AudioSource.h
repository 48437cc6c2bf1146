#pragma once
// Plays one clip at a time through the AudioSystem's device. Volume 0..1; pitch is the playback
// rate (2 = an octave up and twice as fast). Stops when its object goes inactive or is destroyed.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Behaviour.h"

namespace engine {

class AudioSource : public Behaviour {
 public:
  AudioSource() { SkipFrameCallbacks(); }

  const AudioClip* clip = nullptr;  // owned by the resource cache
  bool playOnAwake = false;

  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);

  // Starts the clip from the beginning (restarting it when already playing).
  void Play();
  void Pause();
  void UnPause();
  void Stop();
  bool isPlaying() const;
  bool isPaused() const;
  // Seconds into the clip.
  float time() const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  float EffectiveVolume() const { return mute_ ? 0.0f : volume_; }
  AudioDevice::VoiceId voice_ = 0;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool mute_ = false;
};

}  // namespace engine
