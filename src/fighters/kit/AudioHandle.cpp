/*
 * Builds one audio source for each entry of a sound list and passes play, stop and pause requests
 * on to them. InitAudio reads the sound setting once into isMute, and the playing calls test that
 * flag before they touch a sound. InitAudio has to run before LoadAudio, which only gives new data
 * to sounds that exist already.
 */
#include "fighters/kit/AudioHandle.h"

#include <string>

#include "data/DataManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"

void AudioHandle::InitAudio(const std::vector<SoundData>& _soundList) {
  isMute = !DataManager::I()->IsSoundOn();
  sounds.clear();
  sounds.reserve(_soundList.size());
  // The old sounds are cleared above before the holder carrying their audio sources is destroyed.
  if (engine::GameObject* old = holder_.Get()) engine::Object::Destroy(old);
  engine::GameObject* holder =
      engine::GameObject::Create(gameObject()->name() + "_sound_manager", transform());
  holder_ = engine::Ref<engine::GameObject>(holder);
  for (std::size_t i = 0; i < _soundList.size(); ++i) {
    auto sound = std::make_unique<Sound>(_soundList[i]);
    engine::GameObject* child = engine::GameObject::Create("sound_" + std::to_string(i), holder->transform());
    sound->SetSource(child->AddComponent<engine::AudioSource>());
    sounds.push_back(std::move(sound));
  }
}

void AudioHandle::LoadAudio(const std::vector<SoundData>& _soundList) {
  if (isMute) return;
  // The shorter list sets the count: with 5 sounds and 3 entries, sounds 3 and 4 keep their old
  // data, and entries beyond the last sound are ignored.
  for (std::size_t i = 0; i < _soundList.size() && i < sounds.size(); ++i)
    sounds[i]->SetSoundData(_soundList[i]);
}

Sound* AudioHandle::Find(SoundIndex _index) const {
  for (const auto& sound : sounds) {
    if (sound->soundData.soundIndex == _index) return sound.get();
  }
  return nullptr;
}

void AudioHandle::PlaySound(SoundIndex _index) {
  if (isMute) return;
  if (Sound* sound = Find(_index)) sound->Play();
}

void AudioHandle::StopSound(SoundIndex _index) {
  if (isMute) return;
  if (Sound* sound = Find(_index)) sound->Stop();
}

void AudioHandle::StopSoundSmooth(SoundIndex _index) {
  if (isMute) return;
  if (Sound* sound = Find(_index)) sound->StopSmooth();
}

void AudioHandle::PauseSound(SoundIndex /*_index*/) {
  if (isMute) return;
  for (const auto& sound : sounds)
    sound->Pause();
}

void AudioHandle::ResumeSound(SoundIndex /*_index*/) {
  if (isMute) return;
  for (const auto& sound : sounds)
    sound->Resume();
}
