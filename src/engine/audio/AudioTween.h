#pragma once
// Volume fades for audio sources (music cross-fades, fading a fighter's charge loop).

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"

namespace engine::Tween {

inline Tweener& DOVolume(AudioSource* source, float end, float duration) {
  return To(
      source, [source] { return source->volume(); }, [source](float v) { source->SetVolume(v); }, end,
      duration);
}

}  // namespace engine::Tween
