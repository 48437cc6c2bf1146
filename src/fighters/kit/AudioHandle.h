#pragma once
// A fighter's own sounds, played by SoundIndex. Each sound gets an audio source on a child of a
// holder object under the fighter. A lookup takes the first sound whose data has the index. When
// sound effects were off at set-up, every call does nothing for the whole battle.

#include <memory>
#include <vector>

#include "audio/Sound.h"
#include "audio/SoundData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class AudioHandle : public engine::Behaviour {
 public:
  AudioHandle() { SkipFrameCallbacks(); }

  std::vector<std::unique_ptr<Sound>> sounds;
  bool isMute = false;

  // Set-up: one Sound per entry, each on a child "sound_<i>" of the holder
  // "<fighter name>_sound_manager" under the fighter. A second set-up replaces the first holder.
  void InitAudio(const std::vector<SoundData>& _soundList);
  // After a transformation: the i-th sound takes the i-th entry of the new list.
  void LoadAudio(const std::vector<SoundData>& _soundList);
  void PlaySound(SoundIndex _index);
  void StopSound(SoundIndex _index);
  // Fades the sound out over 0.4 s, then stops it.
  void StopSoundSmooth(SoundIndex _index);
  // Pause or resume every sound of the handle; the index does not narrow it.
  void PauseSound(SoundIndex _index);
  void ResumeSound(SoundIndex _index);

  // The first sound with `_index`, or null.
  Sound* Find(SoundIndex _index) const;

 private:
  engine::Ref<engine::GameObject> holder_;
};
