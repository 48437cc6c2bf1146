/*
 * Saves rendered clips as binary files and reads them back, giving no clip when a check fails.
 * Store builds the whole file in memory and writes it in one go; Load checks the fixed header,
 * then the file size, then the checksum. Both go by the same field order, so they must change
 * together. They do nothing while the folder is empty.
 */
#include "engine/audio/ClipCache.h"

#include <fmt/format.h>

#include <cstring>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/RecipeHash.h"

namespace engine {
namespace {

// Bump when the synthesiser's output or this layout changes, so old files miss.
constexpr std::uint32_t kVersion = 1;
constexpr char kMagic[8] = {'V', 'D', 'C', 'L', 'I', 'P', '\0', '\0'};

std::filesystem::path& FolderSlot() {
  static std::filesystem::path folder;
  return folder;
}

// The key is padded to 16 hex digits: key 255 gives "00000000000000ff.clip".
std::filesystem::path FileFor(std::uint64_t key) {
  return FolderSlot() / fmt::format("{:016x}.clip", key);
}

// Copies the raw bytes of the value in the machine's own byte order, so T must be a plain type
// without pointers.
template <typename T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads what Put wrote and moves `in` past it; when too few bytes are left, both arguments stay
// unchanged.
template <typename T>
bool Take(std::string_view& in, T& value) {
  if (in.size() < sizeof(T)) return false;
  std::memcpy(&value, in.data(), sizeof(T));
  in.remove_prefix(sizeof(T));
  return true;
}

// The hash of the name starts off the hash of the samples, so a change in either one alters the
// result.
std::uint64_t Checksum(std::string_view name, const std::vector<std::int16_t>& data) {
  const std::uint64_t h = Fnv1a64(name);
  return Fnv1a64(
      std::string_view(reinterpret_cast<const char*>(data.data()), data.size() * sizeof(std::int16_t)), h);
}

}  // namespace

void ClipCache::SetFolder(std::filesystem::path folder) {
  FolderSlot() = std::move(folder);
}

const std::filesystem::path& ClipCache::Folder() {
  return FolderSlot();
}

std::uint64_t ClipCache::Key(const Json& recipe, int sampleRate) {
  // With the version in the hashed text, raising it gives every recipe a new key and file name.
  return Fnv1a64(fmt::format("{}\n{}\n{}", kVersion, sampleRate, recipe.dump()));
}

std::optional<AudioClip> ClipCache::Load(std::uint64_t key) {
  if (FolderSlot().empty()) return std::nullopt;
  // Read in place: the samples go straight into the clip, so a music track is never held twice.
  std::ifstream file(FileFor(key), std::ios::binary | std::ios::ate);
  if (!file) return std::nullopt;
  // The file was opened at its end, so tellg gives its size.
  const auto size = static_cast<std::uint64_t>(file.tellg());
  file.seekg(0);
  char head[sizeof(kMagic) + 2 * sizeof(std::uint64_t) + 2 * sizeof(std::int32_t) + sizeof(std::uint32_t)];
  if (size < sizeof(head) || !file.read(head, sizeof(head))) return std::nullopt;
  std::string_view in(head, sizeof(head));
  std::uint64_t storedKey = 0, frames = 0, sum = 0;
  std::int32_t channels = 0, sampleRate = 0;
  std::uint32_t nameLength = 0;
  if (std::memcmp(in.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
  in.remove_prefix(sizeof(kMagic));
  // Comparing the stored key catches a file that sits under the wrong name.
  if (!Take(in, storedKey) || storedKey != key || !Take(in, channels) || !Take(in, sampleRate) ||
      !Take(in, nameLength) || !Take(in, frames)) {
    return std::nullopt;
  }
  if (channels < 1 || channels > 8 || sampleRate <= 0) return std::nullopt;
  const std::uint64_t samples = frames * static_cast<std::uint64_t>(channels);
  // The size must match exactly, so a file cut short is refused before the buffers are allocated.
  // With a 4-byte name and 100 stereo frames: 36 + 4 + 400 + 8 = 448 bytes.
  if (size != sizeof(head) + nameLength + samples * sizeof(std::int16_t) + sizeof(sum)) return std::nullopt;
  AudioClip clip;
  clip.channels = channels;
  clip.sampleRate = sampleRate;
  clip.name.resize(nameLength);
  clip.data.resize(static_cast<std::size_t>(samples));
  if (!file.read(clip.name.data(), nameLength) ||
      !file.read(reinterpret_cast<char*>(clip.data.data()),
                 static_cast<std::streamsize>(clip.data.size() * sizeof(std::int16_t))) ||
      !file.read(reinterpret_cast<char*>(&sum), sizeof(sum)) || sum != Checksum(clip.name, clip.data)) {
    return std::nullopt;
  }
  return clip;
}

void ClipCache::Store(std::uint64_t key, const AudioClip& clip) {
  if (FolderSlot().empty()) return;
  const std::size_t sampleBytes =
      clip.Samples() * static_cast<std::size_t>(clip.channels) * sizeof(std::int16_t);
  // Sized once: a music track is megabytes, and growing the buffer would briefly hold it twice over.
  std::string out;
  out.reserve(sizeof(kMagic) + 2 * sizeof(std::uint64_t) + 2 * sizeof(std::int32_t) + sizeof(std::uint32_t) +
              clip.name.size() + sampleBytes + sizeof(std::uint64_t));
  out.append(kMagic, sizeof(kMagic));
  Put(out, key);
  Put(out, static_cast<std::int32_t>(clip.channels));
  Put(out, static_cast<std::int32_t>(clip.sampleRate));
  Put(out, static_cast<std::uint32_t>(clip.name.size()));
  Put(out, static_cast<std::uint64_t>(clip.Samples()));
  out.append(clip.name);
  out.append(reinterpret_cast<const char*>(clip.data.data()), sampleBytes);
  Put(out, Checksum(clip.name, clip.data));
  std::error_code ec;
  // The error code keeps a file-system error from throwing, and its value is not looked at; a
  // failed write below is what gets logged.
  std::filesystem::create_directories(FolderSlot(), ec);
  std::string error;
  if (!AtomicFile::WriteAtomically(FileFor(key), out, &error)) {
    Log::Warning("sound cache: {} (the clip is rendered again next time)", error);
  }
}

}  // namespace engine
