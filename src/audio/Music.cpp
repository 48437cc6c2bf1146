#include "audio/Music.h"

#include "audio/ClipPath.h"
#include "engine/audio/AudioTween.h"
#include "engine/tween/Tween.h"

void Music::SetSource(engine::AudioSource* audioSource) {
  source = engine::Ref<engine::AudioSource>(audioSource);
  if (audioSource == nullptr) return;
  audioSource->SetLoop(true);
}

void Music::Play() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  // A track is long to synthesise, so it is made when it first plays, not for every screen.
  if (s->clip == nullptr) s->clip = LoadClipOrNull(clip);
  // A fade-out still running would otherwise stop the track again right after it restarts.
  engine::Tween::Kill(s);
  s->SetVolume(volume);
  s->SetPitch(pitch);
  s->Play();
}

void Music::Stop() {
  if (engine::AudioSource* s = source.Get()) s->Stop();
}

void Music::StopFade() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  engine::Tween::DOVolume(s, 0.0f, kFadeSeconds).OnComplete([ref = source] {
    if (engine::AudioSource* live = ref.Get()) live->Stop();
  });
}

bool Music::IsPlaying() const {
  const engine::AudioSource* s = source.Get();
  return s != nullptr && s->isPlaying();
}
