/*
 * Drives one audio source from a SoundData record. Clip and loop flag are pushed when either the
 * data or the source changes, while volume and pitch wait for Play. Without a live source the
 * calls do nothing.
 */
#include "audio/Sound.h"

#include "audio/ClipPath.h"
#include "engine/audio/AudioTween.h"
#include "engine/tween/Tween.h"

namespace {
constexpr float kSmoothStopSeconds = 0.4f;
}

void Sound::SetSoundData(const SoundData& data) {
  soundData = data;
  ApplyClip();
}

void Sound::SetSource(engine::AudioSource* audioSource) {
  source = engine::Ref<engine::AudioSource>(audioSource);
  ApplyClip();
}

// Called from both setters, so data and source may arrive in either order.
void Sound::ApplyClip() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  s->clip = LoadClipOrNull(soundData.clip);
  s->SetLoop(soundData.isLoop);
}

void Sound::Play() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  // A fade still running would otherwise stop the new playback when it completes.
  engine::Tween::Kill(s);
  s->SetVolume(soundData.volume);
  s->SetPitch(soundData.pitch);
  s->Play();
}

void Sound::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

void Sound::StopSmooth() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  // The callback holds a copy of the weak handle, so it needs neither this Sound nor a source that
  // is still alive.
  engine::Tween::DOVolume(s, 0.0f, kSmoothStopSeconds).OnComplete([ref = source] {
    if (engine::AudioSource* live = ref.Get()) live->Stop();
  });
}

void Sound::Pause() {
  if (engine::AudioSource* s = source.Get()) s->Pause();
}

void Sound::Resume() {
  if (engine::AudioSource* s = source.Get()) s->UnPause();
}
