#include "engine/prefs/SecurePrefs.h"

#include <sodium.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/prefs/DataFolder.h"

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::string_view kMagic = "VALDSEC";
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kHeaderSize = 8;
constexpr std::size_t kNonceSize = crypto_aead_xchacha20poly1305_ietf_NPUBBYTES;
constexpr std::size_t kKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;
constexpr std::size_t kTagSize = crypto_aead_xchacha20poly1305_ietf_ABYTES;
static_assert(kMagic.size() + 1 == kHeaderSize);
static_assert(kNonceSize == 24 && kKeySize == 32);

using Key = std::array<unsigned char, kKeySize>;

struct SecureState {
  std::map<std::string, std::string, std::less<>> values;
  bool loaded = false;
  bool dirty = false;
  std::uint64_t generation = 0;
  std::filesystem::path dataFile;
  std::filesystem::path keyFile;
  Key key{};
  bool hasKey = false;
};

SecureState& RawState() {
  static SecureState state;
  return state;
}

// Wipes the key before the state's memory is reused or dropped.
void Reset(SecureState& s) {
  sodium_memzero(s.key.data(), s.key.size());
  s = SecureState{};
}

bool SodiumReady() {
  static const bool ready = [] {
    if (sodium_init() >= 0) return true;
    Log::Error("SecurePrefs: libsodium failed to initialise; the encrypted store is unavailable");
    return false;
  }();
  return ready;
}

std::string Header() {
  std::string header(kMagic);
  header.push_back(static_cast<char>(kFormatVersion));
  return header;
}

bool CreateKey(SecureState& s) {
  Key fresh{};
  randombytes_buf(fresh.data(), fresh.size());
  std::string error;
  bool ok = AtomicFile::WriteAtomically(
      s.keyFile, std::string_view(reinterpret_cast<const char*>(fresh.data()), fresh.size()), &error);
  if (ok) {
    s.key = fresh;
    s.hasKey = true;
  } else {
    Log::Error("SecurePrefs: cannot create key: {}", error);
  }
  sodium_memzero(fresh.data(), fresh.size());
  return ok;
}

// Reads the key, making one if there is none. False when no usable key could be had.
bool EnsureKey(SecureState& s) {
  if (s.hasKey) return true;
  if (!SodiumReady()) return false;
  std::string error;
  std::optional<std::string> bytes = AtomicFile::ReadFile(s.keyFile, &error);
  if (!bytes) {
    if (!error.empty()) {
      // Replacing a key we merely cannot read would orphan secure.dat for good.
      Log::Error("SecurePrefs: {}", error);
      return false;
    }
    return CreateKey(s);
  }
  if (bytes->size() != kKeySize) {
    std::string reason = fmt::format("expected {} bytes, found {}", kKeySize, bytes->size());
    sodium_memzero(bytes->data(), bytes->size());
    if (!AtomicFile::MoveAside(s.keyFile, reason)) return false;
    return CreateKey(s);
  }
  std::copy(bytes->begin(), bytes->end(), reinterpret_cast<char*>(s.key.data()));
  sodium_memzero(bytes->data(), bytes->size());
  s.hasKey = true;
  struct stat info {};
  if (::stat(s.keyFile.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    Log::Warning("SecurePrefs: {} was readable by others; restricted it to its owner", s.keyFile.string());
    ::chmod(s.keyFile.c_str(), 0600);
  }
  return true;
}

// Decrypts and parses `bytes`; on failure returns nullopt and the reason.
std::optional<std::map<std::string, std::string, std::less<>>> Open(const SecureState& s,
                                                                    const std::string& bytes,
                                                                    std::string* reason) {
  if (bytes.size() < kHeaderSize + kNonceSize + kTagSize) {
    *reason = fmt::format("{} bytes is too short", bytes.size());
    return std::nullopt;
  }
  if (std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
    *reason = "unknown header";
    return std::nullopt;
  }
  if (static_cast<unsigned char>(bytes[kMagic.size()]) != kFormatVersion) {
    *reason = fmt::format("unsupported format version {}", static_cast<unsigned char>(bytes[kMagic.size()]));
    return std::nullopt;
  }
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* nonce = raw + kHeaderSize;
  const unsigned char* cipher = nonce + kNonceSize;
  const std::size_t cipherSize = bytes.size() - kHeaderSize - kNonceSize;
  std::string plain(cipherSize - kTagSize, '\0');
  unsigned long long plainSize = 0;
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainSize,
                                                 nullptr, cipher, cipherSize, raw, kHeaderSize, nonce,
                                                 s.key.data()) != 0) {
    *reason = "failed to authenticate (wrong key or damaged)";
    return std::nullopt;
  }
  plain.resize(plainSize);
  std::optional<std::map<std::string, std::string, std::less<>>> values;
  try {
    Json parsed = Json::parse(plain);
    if (!parsed.is_object()) {
      *reason = "contents are not a JSON object";
    } else {
      values.emplace();
      for (auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
          *reason = fmt::format("value of \"{}\" is not text", key);
          values.reset();
          break;
        }
        values->emplace(key, value.get<std::string>());
      }
    }
  } catch (const Json::parse_error& e) {
    *reason = fmt::format("contents are not JSON: {}", e.what());
  }
  sodium_memzero(plain.data(), plain.size());
  return values;
}

void ReadStore(SecureState& s) {
  std::string error;
  std::optional<std::string> bytes = AtomicFile::ReadFile(s.dataFile, &error);
  if (!bytes) {
    if (!error.empty()) Log::Error("SecurePrefs: {}", error);
    return;
  }
  if (!EnsureKey(s)) {
    Log::Error("SecurePrefs: no key to open {}; reading it as empty", s.dataFile.string());
    return;
  }
  std::string reason;
  auto values = Open(s, *bytes, &reason);
  if (!values) {
    AtomicFile::MoveAside(s.dataFile, reason);
    return;
  }
  s.values = std::move(*values);
}

bool WriteStore(SecureState& s) {
  if (!EnsureKey(s)) {
    Log::Error("SecurePrefs: cannot write {} without a key", s.dataFile.string());
    return false;
  }
  Json object = Json::object();
  for (const auto& [key, value] : s.values)
    object[key] = value;
  std::string plain = object.dump(-1, ' ', false, Json::error_handler_t::replace);

  std::string out = Header();
  out.resize(kHeaderSize + kNonceSize + plain.size() + kTagSize);
  auto* raw = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* nonce = raw + kHeaderSize;
  randombytes_buf(nonce, kNonceSize);  // fresh every write: a repeated nonce would leak plaintext
  unsigned long long cipherSize = 0;
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &cipherSize,
                                             reinterpret_cast<const unsigned char*>(plain.data()),
                                             plain.size(), raw, kHeaderSize, nullptr, nonce, s.key.data());
  sodium_memzero(plain.data(), plain.size());
  out.resize(kHeaderSize + kNonceSize + cipherSize);

  std::string error;
  if (!AtomicFile::WriteAtomically(s.dataFile, out, &error)) {
    Log::Error("SecurePrefs: {}", error);
    return false;
  }
  s.dirty = false;
  return true;
}

SecureState& Loaded() {
  SecureState& s = RawState();
  const std::uint64_t generation = DataFolder::Generation();
  if (s.loaded && s.generation == generation) return s;
  if (s.loaded && s.dirty) WriteStore(s);  // changes belong to the folder they were made in
  Reset(s);
  s.loaded = true;
  s.generation = generation;
  const std::filesystem::path folder = DataFolder::Path();
  s.dataFile = folder / SecurePrefs::kDataFileName;
  s.keyFile = folder / SecurePrefs::kKeyFileName;
  if (SodiumReady()) ReadStore(s);
  return s;
}

}  // namespace

std::string SecurePrefs::GetString(std::string_view key, std::string_view def) {
  const SecureState& s = Loaded();
  auto it = s.values.find(key);
  return it == s.values.end() ? std::string(def) : it->second;
}

void SecurePrefs::SetString(std::string_view key, std::string_view value) {
  SecureState& s = Loaded();
  auto it = s.values.find(key);
  if (it != s.values.end()) {
    if (it->second == value) return;
    it->second = std::string(value);
  } else {
    s.values.emplace(std::string(key), std::string(value));
  }
  s.dirty = true;
}

bool SecurePrefs::HasKey(std::string_view key) {
  const SecureState& s = Loaded();
  return s.values.find(key) != s.values.end();
}

void SecurePrefs::DeleteKey(std::string_view key) {
  SecureState& s = Loaded();
  auto it = s.values.find(key);
  if (it == s.values.end()) return;
  s.values.erase(it);
  s.dirty = true;
}

bool SecurePrefs::Flush() {
  SecureState& s = Loaded();
  return !s.dirty || WriteStore(s);
}

void SecurePrefs::Reload() {
  Reset(RawState());
}

}  // namespace engine
