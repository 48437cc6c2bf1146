/*
 * Decides where saves live and creates that folder on demand. SetPath only records a choice and
 * resets the state; Path does the creating and remembers success until the next SetPath. A failed
 * creation is tried again on each Path call but logged once. With no choice recorded, the default
 * is worked out afresh each time.
 */
#include "engine/prefs/DataFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct FolderState {
  std::filesystem::path path;  // empty: the default
  bool created = false;
  bool reported = false;  // one Error per folder, not one per call
  std::uint64_t generation = 1;
};

FolderState& State() {
  static FolderState state;
  return state;
}

// Each missing component is made 0700 so a fresh ~/.local/share is not left world-readable.
bool CreateOwnerOnly(const std::filesystem::path& folder, std::string* error) {
  std::filesystem::path partial;
  // Grows the path one part at a time: /a/b tries "/", then "/a", then "/a/b".
  for (const std::filesystem::path& part : folder) {
    partial /= part;
    if (::mkdir(partial.c_str(), 0700) == 0) {
      ::chmod(partial.c_str(), 0700);  // the umask may have taken owner bits
      continue;
    }
    if (errno == EEXIST) continue;
    *error = std::generic_category().message(errno);
    return false;
  }
  // mkdir() also reports EEXIST for a plain file, so the final path is checked here. stat()
  // follows links, so a link to a folder passes.
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    *error = "exists but is not a folder";
    return false;
  }
  return true;
}

}  // namespace

void DataFolder::SetPath(std::filesystem::path path) {
  FolderState& s = State();
  s.path = std::move(path);
  s.created = false;
  s.reported = false;
  ++s.generation;
}

std::filesystem::path DataFolder::Path() {
  FolderState& s = State();
  std::filesystem::path folder = s.path.empty() ? DefaultPath() : s.path;
  if (!s.created) {
    std::string error;
    if (CreateOwnerOnly(folder, &error)) {
      s.created = true;
    } else if (!s.reported) {
      s.reported = true;
      Log::Error("cannot create data folder {}: {}", folder.string(), error);
    }
  }
  return folder;
}

std::filesystem::path DataFolder::DefaultPath() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / "valdrome";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  // Last resort without any home: a relative name, resolved against the working directory.
  if (home == nullptr || home[0] == '\0') return std::filesystem::path("valdrome-data");
  return std::filesystem::path(home) / ".local" / "share" / "valdrome";
}

std::uint64_t DataFolder::Generation() {
  return State().generation;
}

}  // namespace engine
