/*
 * Loads the clip when the source is bound; volume and pitch are copied again on every Play.
 */
#include "audio/MenuSound.h"

#include "audio/ClipPath.h"

void MenuSound::SetSource(engine::AudioSource* audioSource) {
  source = engine::Ref<engine::AudioSource>(audioSource);
  if (audioSource != nullptr) audioSource->clip = LoadClipOrNull(clip);
}

void MenuSound::Play() {
  engine::AudioSource* s = source.Get();
  if (s == nullptr) return;
  s->SetVolume(volume);
  s->SetPitch(pitch);
  s->Play();
}
