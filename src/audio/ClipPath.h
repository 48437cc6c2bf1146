#pragma once
// Sound records name their clip by resource path ("Audio/ui_click"); this turns the path into
// the cached clip. An empty path means "silent" and gives null without touching the cache.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/resources/Resources.h"

inline const engine::AudioClip* LoadClipOrNull(const std::string& path) {
  return path.empty() ? nullptr : engine::Resources::Load<engine::AudioClip>(path);
}
