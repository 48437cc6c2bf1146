/*
 * Produces a clip from its JSON recipe, rendering it only when the cache has none under the key
 * made from the recipe and sample rate.
 */
#include "engine/audio/AudioClip.h"
#include "engine/audio/ClipCache.h"
#include "engine/audio/Synth.h"
#include "engine/resources/ContentError.h"

namespace engine {

std::unique_ptr<AudioClip> AudioClip::FromResource(const Json& json, const std::string& file) {
  try {
    const std::uint64_t key = ClipCache::Key(json, Synth::kDefaultSampleRate);
    std::unique_ptr<AudioClip> clip;
    if (std::optional<AudioClip> kept = ClipCache::Load(key)) {
      clip = std::make_unique<AudioClip>(std::move(*kept));
    } else {
      clip = std::make_unique<AudioClip>(Synth::RenderJson(json));
      ClipCache::Store(key, *clip);
    }
    // Runs after Store, so the fallback name is not in the clip handed to the cache.
    // "Audio/hit.json" gives "hit".
    if (clip->name.empty()) {
      auto slash = file.find_last_of('/');
      std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
      clip->name = base.substr(0, base.rfind('.'));
    }
    return clip;
  } catch (const std::exception& e) {
    throw ContentError(file, "", e.what());
  }
}

}  // namespace engine
