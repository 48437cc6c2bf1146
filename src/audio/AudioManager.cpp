/*
 * Finds or builds the one manager, then routes play and stop requests to the records in its lists.
 * A play request checks the player's setting, makes sure the sources exist, looks up the key and
 * lets the record drive its source. The stop calls skip the setting, so a track can still be
 * stopped after music is switched off.
 */
#include "audio/AudioManager.h"

#include <filesystem>
#include <string>

#include "data/DataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

namespace {

engine::AudioSource* MakeSourceChild(engine::GameObject* parent, const std::string& name) {
  engine::GameObject* child = engine::GameObject::Create(name, parent->transform());
  return child->AddComponent<engine::AudioSource>();
}

void KeepAcrossLoads(AudioManager* manager) {
  if (manager != nullptr) engine::SceneManager::I().DontDestroyOnLoad(manager->gameObject());
}

}  // namespace

AudioManager* AudioManager::Ensure() {
  if (AudioManager* live = SingletonMono<AudioManager>::Existing()) return live;
  // A content set without the prefab (most test fixtures) gets a silent manager, not an error.
  std::filesystem::path file = engine::Resources::FullPath(kPrefabPath);
  file += ".json";
  if (std::filesystem::exists(file)) {
    if (const auto* prefab = engine::Resources::Load<engine::Prefab>(kPrefabPath))
      engine::Instantiate(prefab);
  }
  // Must be the base class's I(): the one declared in AudioManager calls Ensure() and would
  // recurse without end.
  AudioManager* manager = SingletonMono<AudioManager>::I();
  KeepAcrossLoads(manager);
  return manager;
}

void AudioManager::Start() {
  // Covers a manager that starts without having gone through Ensure().
  KeepAcrossLoads(this);
  MakeSources();
}

void AudioManager::MakeSources() {
  // Runs once, so both lists must be complete by then; an entry added later gets no source.
  if (sourcesMade_) return;
  sourcesMade_ = true;
  for (std::size_t i = 0; i < sounds.size(); ++i)
    sounds[i].SetSource(MakeSourceChild(gameObject(), "sound_" + std::to_string(i)));
  for (std::size_t i = 0; i < musics.size(); ++i)
    musics[i].SetSource(MakeSourceChild(gameObject(), "music_" + std::to_string(i)));
}

// The result points into the vector, so it must not be held across a change to the list.
MenuSound* AudioManager::FindSound(MenuSoundIndex index) {
  for (MenuSound& sound : sounds) {
    if (sound.soundIndex == index) return &sound;
  }
  return nullptr;
}

Music* AudioManager::FindMusic(MusicIndex index) {
  for (Music& music : musics) {
    if (music.musicIndex == index) return &music;
  }
  return nullptr;
}

void AudioManager::PlaySound(MenuSoundIndex index) {
  if (!DataManager::I()->IsSoundOn()) return;
  MakeSources();
  if (MenuSound* sound = FindSound(index)) sound->Play();
}

void AudioManager::PlayMusic(MusicIndex index) {
  if (!DataManager::I()->IsMusicOn()) return;
  MakeSources();
  if (Music* music = FindMusic(index)) music->Play();
  // Set even when no track has the key. The previous track is not stopped here, so stop it first:
  // afterwards the stop calls look up the new key.
  currentMusic = index;
}

void AudioManager::StopMusic() {
  if (Music* music = FindMusic(currentMusic)) music->Stop();
}

void AudioManager::StopFadeMusic() {
  if (Music* music = FindMusic(currentMusic)) music->StopFade();
}
