#pragma once
// Synthesised clips kept on disk, so a second start plays the same sound without rendering it
// again. A file is named by the hash of the recipe text and the sample rate, and carries that key
// and a checksum of the samples: a changed recipe misses, a damaged file is rendered again and
// overwritten, never trusted. Off until a folder is set (headless runs and tests render as before).

#include <cstdint>
#include <filesystem>
#include <optional>

#include "engine/audio/AudioClip.h"

namespace engine {

class ClipCache {
 public:
  // The folder to keep clips in; empty turns the cache off.
  static void SetFolder(std::filesystem::path folder);
  static const std::filesystem::path& Folder();

  // The key of a recipe rendered at `sampleRate`.
  static std::uint64_t Key(const Json& recipe, int sampleRate);
  // The clip stored under `key`, or none when it is absent, damaged or of another key.
  static std::optional<AudioClip> Load(std::uint64_t key);
  // Stores `clip` under `key` (atomically; a failed write only logs a warning).
  static void Store(std::uint64_t key, const AudioClip& clip);
};

}  // namespace engine
