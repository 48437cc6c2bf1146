/*
 * Keeps a sorted map of strings in memory and stores it as one encrypted, authenticated file
 * beside a separate key file. Loaded() brings the map in on first use or after a change of data
 * folder: ReadStore() fetches the key through ReadKey() and decrypts with Open(). Edits only mark
 * the state dirty; Flush(), or Loaded() before it leaves a folder, calls WriteStore(), which gets
 * its key from EnsureKey(). A data file that does not open goes to KeepAside(), which falls back
 * to Block() when it cannot be moved. Block() makes WriteStore() refuse until the state is reset.
 */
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
// The header is the 7 magic bytes plus one version byte.
static_assert(kMagic.size() + 1 == kHeaderSize);
// These sizes are part of the file layout, so a library with other values must stop the build
// rather than write files of another shape.
static_assert(kNonceSize == 24 && kKeySize == 32);

using Key = std::array<unsigned char, kKeySize>;

struct SecureState {
  // std::less<> lets find() take a string_view without building a string first.
  std::map<std::string, std::string, std::less<>> values;
  bool loaded = false;
  bool dirty = false;
  // DataFolder::Generation() at the time of the load, compared in Loaded() to notice a change of
  // folder.
  std::uint64_t generation = 0;
  std::filesystem::path dataFile;
  std::filesystem::path keyFile;
  Key key{};
  // `key` may be used only while this is true; ReadKey() and CreateKey() set it once the bytes are
  // in place.
  bool hasKey = false;
  std::optional<StoreProblem> problem;
  bool blocked = false;  // the file could not be read: never write over it
};

SecureState& RawState() {
  static SecureState state;
  return state;
}

// Outside the state: a change of data folder must not hide earlier failures from the exit status.
int& Failures() {
  static int failures = 0;
  return failures;
}

bool& ReadOnly() {
  static bool readOnly = false;
  return readOnly;
}

// Wipes the key before the state's memory is reused or dropped.
void Reset(SecureState& s) {
  sodium_memzero(s.key.data(), s.key.size());
  s = SecureState{};
}

// The static initialiser runs once, so a failure is logged once and later calls get the same
// answer. sodium_init() returns 1 when the library was already initialised, hence the test for >=
// 0.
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

// The key is adopted only once it is on disk. Otherwise data could be encrypted with a key that is
// gone after the run. The local copy is wiped whether or not the write worked.
bool CreateKey(SecureState& s, std::string* why) {
  Key fresh{};
  randombytes_buf(fresh.data(), fresh.size());
  bool ok = AtomicFile::WriteAtomically(
      s.keyFile, std::string_view(reinterpret_cast<const char*>(fresh.data()), fresh.size()), why);
  if (ok) {
    s.key = fresh;
    s.hasKey = true;
  }
  sodium_memzero(fresh.data(), fresh.size());
  return ok;
}

// Missing allows the caller to make a new key; Unusable forbids it, because the existing key file
// must stay in place.
enum class KeyRead { Ready, Missing, Unusable };

// Reads secure.key. Missing: there is none (a wrong-sized one has just been moved aside). Unusable:
// it exists but cannot be used as it is; `why` says why.
KeyRead ReadKey(SecureState& s, std::string* why) {
  if (s.hasKey) return KeyRead::Ready;
  std::string error;
  std::optional<std::string> bytes = AtomicFile::ReadFile(s.keyFile, &error);
  if (!bytes) {
    if (error.empty()) return KeyRead::Missing;
    // Replacing a key we merely cannot read would orphan secure.dat for good.
    *why = error;
    return KeyRead::Unusable;
  }
  if (bytes->size() != kKeySize) {
    std::string reason = fmt::format("expected {} bytes, found {}", kKeySize, bytes->size());
    sodium_memzero(bytes->data(), bytes->size());
    // Read-only mode is tested first, so MoveAside() is not even called then.
    if (ReadOnly() || !AtomicFile::MoveAside(s.keyFile, reason)) {
      *why = fmt::format("the key {} is unusable ({})", s.keyFile.string(), reason);
      return KeyRead::Unusable;
    }
    return KeyRead::Missing;
  }
  std::copy(bytes->begin(), bytes->end(), reinterpret_cast<char*>(s.key.data()));
  sodium_memzero(bytes->data(), bytes->size());
  s.hasKey = true;
  struct stat info {};
  // The mask 077 picks the group and other permission bits: 0644 leaves 044 and is acted on, 0600
  // leaves 0 and is not.
  if (!ReadOnly() && ::stat(s.keyFile.c_str(), &info) == 0 && (info.st_mode & 077) != 0) {
    Log::Warning("SecurePrefs: {} was readable by others; restricted it to its owner", s.keyFile.string());
    ::chmod(s.keyFile.c_str(), 0600);
  }
  return KeyRead::Ready;
}

// The key, made if there is none. False, with `why`, when no usable key could be had.
bool EnsureKey(SecureState& s, std::string* why) {
  if (!SodiumReady()) {
    *why = "libsodium failed to initialise";
    return false;
  }
  // The key file is looked for even on a first write. With no data file, ReadStore() returns
  // before it reads the key, so an existing key is picked up here instead of being replaced.
  switch (ReadKey(s, why)) {
    case KeyRead::Ready:
      return true;
    case KeyRead::Unusable:
      return false;
    case KeyRead::Missing:
      break;
  }
  return CreateKey(s, why);
}

// Decrypts and parses `bytes`; on failure returns nullopt and the reason.
std::optional<std::map<std::string, std::string, std::less<>>> Open(const SecureState& s,
                                                                    const std::string& bytes,
                                                                    std::string* reason) {
  // The least possible size is 8 + 24 + 16 = 48 bytes, for an empty plaintext. Without this check
  // the size subtractions below would wrap around.
  if (bytes.size() < kHeaderSize + kNonceSize + kTagSize) {
    *reason = fmt::format("{} bytes is too short", bytes.size());
    return std::nullopt;
  }
  if (std::string_view(bytes).substr(0, kMagic.size()) != kMagic) {
    *reason = "unknown header";
    return std::nullopt;
  }
  // The version is checked before decrypting, so a file in another format gets its own message and
  // not the one about a wrong key. The cast keeps bytes above 127 from turning negative.
  if (static_cast<unsigned char>(bytes[kMagic.size()]) != kFormatVersion) {
    *reason = fmt::format("unsupported format version {}", static_cast<unsigned char>(bytes[kMagic.size()]));
    return std::nullopt;
  }
  const auto* raw = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* nonce = raw + kHeaderSize;
  const unsigned char* cipher = nonce + kNonceSize;
  // The tag is counted in the cipher part: a 60-byte file has 60 - 8 - 24 = 28 bytes here, which
  // hold 12 bytes of text and the 16-byte tag.
  const std::size_t cipherSize = bytes.size() - kHeaderSize - kNonceSize;
  std::string plain(cipherSize - kTagSize, '\0');
  unsigned long long plainSize = 0;
  // The header goes in as additional data, so it must match what WriteStore() authenticated even
  // though it is stored unencrypted.
  if (crypto_aead_xchacha20poly1305_ietf_decrypt(reinterpret_cast<unsigned char*>(plain.data()), &plainSize,
                                                 nullptr, cipher, cipherSize, raw, kHeaderSize, nonce,
                                                 s.key.data()) != 0) {
    // AEAD cannot tell the two apart: a foreign key and flipped bits fail alike.
    *reason = fmt::format(
        "it does not open with the key in {}: the key is wrong or was lost, or the file is damaged",
        s.keyFile.string());
    return std::nullopt;
  }
  plain.resize(plainSize);
  // Stays empty until the top level proves to be an object, so the failure paths below return
  // nullopt.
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
          // One value that is not text rejects the whole store. Skipping just that entry would
          // lose it at the next write.
          values.reset();
          break;
        }
        values->emplace(key, value.get<std::string>());
      }
    }
  } catch (const Json::parse_error& e) {
    *reason = fmt::format("contents are not JSON: {}", e.what());
  }
  // Reached on success, on refused contents and after a caught parse error, so the decrypted
  // buffer is wiped in each case.
  sodium_memzero(plain.data(), plain.size());
  return values;
}

// The store's file is left as it is and nothing is written over it this run.
void Block(SecureState& s, const std::filesystem::path& file, std::string reason) {
  if (!ReadOnly()) {
    Log::Error("SecurePrefs: {}; {} is left untouched and nothing is saved this run", reason,
               s.dataFile.string());
  }
  s.blocked = true;
  s.problem = StoreProblem{StoreProblem::Kind::Unreadable, file, {}, std::move(reason)};
}

// The data file does not open: keep it under another name so a fresh store can start.
void KeepAside(SecureState& s, std::string reason) {
  if (ReadOnly()) {
    Block(s, s.dataFile, fmt::format("{} cannot be opened: {}", s.dataFile.string(), reason));
    return;
  }
  std::optional<std::filesystem::path> aside = AtomicFile::MoveAside(s.dataFile, reason);
  if (!aside) {
    Block(s, s.dataFile,
          fmt::format("{} cannot be opened ({}) nor moved aside", s.dataFile.string(), reason));
    return;
  }
  // The store is not blocked here, so the next write may create a new data file under the old
  // name.
  s.problem = StoreProblem{StoreProblem::Kind::MovedAside, s.dataFile, *aside,
                           fmt::format("{} cannot be opened: {}", s.dataFile.string(), reason)};
}

// The data file is read first: when there is none, the key is neither read nor moved and the store
// starts empty with no problem reported.
void ReadStore(SecureState& s) {
  std::string error;
  std::optional<std::string> bytes = AtomicFile::ReadFile(s.dataFile, &error);
  if (!bytes) {
    if (!error.empty()) Block(s, s.dataFile, error);
    return;
  }
  // A library failure says nothing about the file, so the store is blocked and the file is not
  // moved aside.
  if (!SodiumReady()) {
    Block(s, s.dataFile, "libsodium failed to initialise");
    return;
  }
  std::string why;
  switch (ReadKey(s, &why)) {
    case KeyRead::Ready:
      break;
    case KeyRead::Unusable:
      // The problem names the key file, since that is the one that could not be used.
      Block(s, s.keyFile, why);
      return;
    case KeyRead::Missing:
      KeepAside(s,
                fmt::format("its key {} is missing or unusable, so it opens only with its old key put back",
                            s.keyFile.string()));
      // A new key is made only once the old data file is out of the way. If this fails, hasKey
      // stays false and WriteStore() tries again through EnsureKey().
      if (!ReadOnly() && !s.blocked && !CreateKey(s, &why))
        Log::Error("SecurePrefs: cannot create key: {}", why);
      return;
  }
  std::string reason;
  auto values = Open(s, *bytes, &reason);
  if (!values) {
    // The key was readable and stays loaded, so the next write encrypts the new store with it.
    KeepAside(s, reason);
    return;
  }
  s.values = std::move(*values);
}

// The file is built in one buffer as header, nonce, ciphertext and tag, the layout Open() takes
// apart. Each failure path leaves the dirty flag set, so the changes stay pending.
bool WriteStore(SecureState& s) {
  if (ReadOnly()) return false;
  if (s.blocked) {  // announced when the store was read
    ++Failures();
    return false;
  }
  std::string why;
  if (!EnsureKey(s, &why)) {
    Log::Error("SecurePrefs: cannot write {} without a key: {}", s.dataFile.string(), why);
    ++Failures();
    return false;
  }
  Json object = Json::object();
  for (const auto& [key, value] : s.values)
    object[key] = value;
  std::string plain = object.dump(-1, ' ', false, Json::error_handler_t::replace);

  std::string out = Header();
  // Sized in full before any pointer is taken, because a later growth could move the buffer. For
  // 12 bytes of text this is 8 + 24 + 12 + 16 = 60.
  out.resize(kHeaderSize + kNonceSize + plain.size() + kTagSize);
  auto* raw = reinterpret_cast<unsigned char*>(out.data());
  unsigned char* nonce = raw + kHeaderSize;
  randombytes_buf(nonce, kNonceSize);  // fresh every write: a repeated nonce would leak plaintext
  unsigned long long cipherSize = 0;
  // The ciphertext goes directly behind the nonce, and the first 8 bytes of the same buffer serve
  // as additional data.
  crypto_aead_xchacha20poly1305_ietf_encrypt(nonce + kNonceSize, &cipherSize,
                                             reinterpret_cast<const unsigned char*>(plain.data()),
                                             plain.size(), raw, kHeaderSize, nullptr, nonce, s.key.data());
  sodium_memzero(plain.data(), plain.size());
  out.resize(kHeaderSize + kNonceSize + cipherSize);

  std::string error;
  if (!AtomicFile::WriteAtomically(s.dataFile, out, &error)) {
    Log::Error("SecurePrefs: {}", error);
    ++Failures();
    return false;
  }
  s.dirty = false;
  return true;
}

SecureState& Loaded() {
  SecureState& s = RawState();
  const std::uint64_t generation = DataFolder::Generation();
  if (s.loaded && s.generation == generation) return s;
  // Must run before Reset(), while the paths and the key are still those of the old folder.
  if (s.loaded && s.dirty) WriteStore(s);  // changes belong to the folder they were made in
  Reset(s);
  // Set before reading, so a store that fails to open is not tried again, or logged again, on each
  // call.
  s.loaded = true;
  s.generation = generation;
  const std::filesystem::path folder = DataFolder::Path();
  s.dataFile = folder / SecurePrefs::kDataFileName;
  s.keyFile = folder / SecurePrefs::kKeyFileName;
  ReadStore(s);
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
    // Writing the same text again leaves the dirty flag alone, so Flush() has no reason to encrypt
    // and write the file.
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

// Returns copies, so a caller may delete keys while walking the list.
std::vector<std::string> SecurePrefs::Keys() {
  std::vector<std::string> keys;
  for (const auto& entry : Loaded().values)
    keys.push_back(entry.first);
  return keys;
}

// With nothing pending this returns true without a write, even in read-only mode or when the store
// is blocked.
bool SecurePrefs::Flush() {
  SecureState& s = Loaded();
  return !s.dirty || WriteStore(s);
}

std::optional<StoreProblem> SecurePrefs::Problem() {
  return Loaded().problem;
}

int SecurePrefs::FailedWrites() {
  return Failures();
}

// The state is dropped so that the next use opens the files under the new mode. The failure count
// is kept, unlike in Reload().
void SecurePrefs::SetReadOnly(bool readOnly) {
  Reset(RawState());
  ReadOnly() = readOnly;
}

void SecurePrefs::Reload() {
  Reset(RawState());
  Failures() = 0;
}

}  // namespace engine
