#pragma once
// The game-wide player of the menu sounds and the two music tracks, honouring the player's sound
// and music settings. One per run: it comes from the prefab "Audio/AudioManager" and is kept
// across scene loads. At start-up each entry gets an audio source on a child of the manager
// ("sound_<i>", "music_<i>"). Entries are found by key; the first match wins.

#include <vector>

#include "audio/MenuSound.h"
#include "audio/MenuSoundIndex.h"
#include "audio/Music.h"
#include "audio/MusicIndex.h"
#include "data/SingletonMono.h"

class AudioManager : public SingletonMono<AudioManager> {
 public:
  // The prefab Ensure() instantiates.
  static constexpr const char* kPrefabPath = "Audio/AudioManager";

  std::vector<MenuSound> sounds;
  std::vector<Music> musics;
  // The track most recently started by PlayMusic; stopping does not reset it.
  MusicIndex currentMusic = MusicIndex::None;

  // The manager of this run: the live one, else a new one built from kPrefabPath and moved to the
  // persistent scene. Without that content file it is an empty (silent) manager.
  static AudioManager* Ensure();
  // Same as Ensure(), so every caller reaches the manager configured by the prefab.
  static AudioManager* I() { return Ensure(); }

  // Plays the first menu sound with `index` when sound effects are on; otherwise nothing.
  void PlaySound(MenuSoundIndex index);
  // When music is on: plays the first track with `index` and makes it the current music.
  // When music is off: nothing, and currentMusic keeps its value.
  void PlayMusic(MusicIndex index);
  // Stops the current music at once.
  void StopMusic();
  // Fades the current music out over Music::kFadeSeconds.
  void StopFadeMusic();

  // The first entry with the key, or null.
  MenuSound* FindSound(MenuSoundIndex index);
  Music* FindMusic(MusicIndex index);

 protected:
  void Start() override;

 private:
  // Gives every entry its source, once. Runs at Start, or earlier when something is played first.
  void MakeSources();
  bool sourcesMade_ = false;
};
