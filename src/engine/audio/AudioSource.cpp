/*
 * Keeps at most one device voice and passes each setting on to it. Setters store the value first,
 * so a source without a voice hands it to the device at the next Play. A nonzero voice_ may name a
 * voice that has already ended, so the queries ask the device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"

namespace engine {

void AudioSource::SetVolume(float v) {
  volume_ = std::clamp(v, 0.0f, 1.0f);
  if (voice_ != 0) AudioSystem::Device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::SetPitch(float p) {
  pitch_ = p;
  if (voice_ != 0) AudioSystem::Device().SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
  loop_ = loop;
  if (voice_ != 0) AudioSystem::Device().SetLoop(voice_, loop_);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (voice_ != 0) AudioSystem::Device().SetVolume(voice_, EffectiveVolume());
}

void AudioSource::Play() {
  AudioDevice& device = AudioSystem::Device();
  if (voice_ != 0) device.Stop(voice_);
  // With no clip or while inactive, voice_ becomes 0 and later calls skip the device.
  voice_ = clip != nullptr && isActiveAndEnabled() ? device.Play(clip, EffectiveVolume(), pitch_, loop_) : 0;
}

void AudioSource::Pause() {
  if (voice_ != 0) AudioSystem::Device().Pause(voice_);
}

void AudioSource::UnPause() {
  if (voice_ != 0) AudioSystem::Device().Resume(voice_);
}

void AudioSource::Stop() {
  if (voice_ != 0) AudioSystem::Device().Stop(voice_);
  voice_ = 0;
}

bool AudioSource::isPlaying() const {
  return voice_ != 0 && AudioSystem::Device().IsPlaying(voice_);
}
bool AudioSource::isPaused() const {
  return voice_ != 0 && AudioSystem::Device().IsPaused(voice_);
}
float AudioSource::time() const {
  return voice_ != 0 ? AudioSystem::Device().Time(voice_) : 0.0f;
}

void AudioSource::OnEnable() {
  // Since OnDisable zeroes voice_, enabling the source again restarts the clip from the beginning.
  if (playOnAwake && voice_ == 0) Play();
}

void AudioSource::OnDisable() {
  Stop();
}
void AudioSource::OnDestroy() {
  Stop();
}

}  // namespace engine
