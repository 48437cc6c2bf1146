/*
 * Builds whole-file operations on POSIX descriptors. In WriteAtomically a failure at any step up
 * to the rename leaves the target untouched, while a failed folder sync after it still counts as
 * success and only logs a warning. Write errors go through Fail, which hands the message to the
 * caller or logs it; MoveAside logs every outcome itself.
 */
#include "engine/prefs/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {
namespace {

AtomicFile::BeforeRenameHook& Hook() {
  static AtomicFile::BeforeRenameHook hook;
  return hook;
}

std::string ErrnoText(int code) {
  return std::generic_category().message(code);
}

// Returns false in both cases so that callers can report and leave in one statement.
bool Fail(std::string* error, std::string message) {
  if (error != nullptr) {
    *error = std::move(message);
  } else {
    Log::Error("{}", message);
  }
  return false;
}

// write() may accept fewer bytes than asked: if 4096 of 10000 go out, the loop continues with the
// remaining 5904. On false, errno still holds the cause; empty input succeeds without a call.
bool WriteAll(int fd, std::string_view bytes) {
  const char* data = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      // Interrupted by a signal before anything was written, so the same range is tried again.
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; without it a power cut can bring back the old directory entry.
bool SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

std::string LocalStamp() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace

std::filesystem::path AtomicFile::TempPathFor(const std::filesystem::path& path) {
  std::filesystem::path tmp = path;
  // += extends the last name, giving "prefs.json.tmp" beside "prefs.json"; rename() needs both on
  // one filesystem.
  tmp += ".tmp";
  return tmp;
}

bool AtomicFile::WriteAtomically(const std::filesystem::path& path, std::string_view bytes,
                                 std::string* error) {
  const std::filesystem::path tmp = TempPathFor(path);
  // A .tmp left by a crash is garbage by definition: the target was never replaced by it.
  if (::unlink(tmp.c_str()) != 0 && errno != ENOENT) {
    return Fail(error, fmt::format("cannot remove stale {}: {}", tmp.string(), ErrnoText(errno)));
  }
  // O_EXCL with 0600: the file is owner-only from its first moment, whatever the umask allows.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return Fail(error, fmt::format("cannot create {}: {}", tmp.string(), ErrnoText(errno)));

  bool ok = WriteAll(fd, bytes);
  // Saved at once because the calls below can change errno; it only matters when ok is false.
  int code = errno;
  if (ok && ::fsync(fd) != 0) {
    ok = false;
    code = errno;
  }
  // close() stands first in the condition so the descriptor is released even after a failed write.
  // Its own error counts only if nothing failed earlier.
  if (::close(fd) != 0 && ok) {
    ok = false;
    code = errno;
  }
  if (!ok) {
    ::unlink(tmp.c_str());
    return Fail(error, fmt::format("cannot write {}: {}", tmp.string(), ErrnoText(code)));
  }

  if (Hook() && !Hook()(path)) {
    return Fail(error, fmt::format("write of {} interrupted before rename", path.string()));
  }

  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    // Taken before unlink() can overwrite errno.
    code = errno;
    ::unlink(tmp.c_str());
    return Fail(error,
                fmt::format("cannot rename {} over {}: {}", tmp.string(), path.string(), ErrnoText(code)));
  }

  std::filesystem::path folder = path.parent_path();
  // A bare file name has no parent part; its folder is the working directory.
  if (folder.empty()) folder = ".";
  if (!SyncFolder(folder)) {
    // The new contents are in place; only their survival across a power cut is in doubt.
    Log::Warning("wrote {} but could not sync its folder: {}", path.string(), ErrnoText(errno));
  }
  return true;
}

std::optional<std::string> AtomicFile::ReadFile(const std::filesystem::path& path, std::string* error) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno != ENOENT && error != nullptr) {
      *error = fmt::format("cannot open {}: {}", path.string(), ErrnoText(errno));
    }
    return std::nullopt;
  }
  std::string bytes;
  char buffer[8192];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0) {
      if (errno == EINTR) continue;
      // The message is built before close(), which may change errno.
      if (error != nullptr) *error = fmt::format("cannot read {}: {}", path.string(), ErrnoText(errno));
      ::close(fd);
      return std::nullopt;
    }
    // End of file. An empty file therefore yields an empty string, not nullopt.
    if (n == 0) break;
    bytes.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(fd);
  return bytes;
}

std::optional<std::filesystem::path> AtomicFile::MoveAside(const std::filesystem::path& path,
                                                           std::string_view reason) {
  const std::string why = reason.empty() ? std::string("unreadable") : std::string(reason);
  std::filesystem::path base = path;
  base += fmt::format(".corrupt-{}", LocalStamp());
  std::filesystem::path target = base;
  std::error_code ec;
  // rename() would silently replace an existing target, so a free name is needed first. A failed
  // check counts as taken. The plain name is tried, then -2 to -1000, before giving up.
  for (int counter = 2; std::filesystem::exists(target, ec) || ec; ++counter) {
    if (counter > 1000) {
      Log::Error("{} is corrupt ({}) and no free name was found to move it aside", path.string(), why);
      return std::nullopt;
    }
    target = base;
    target += fmt::format("-{}", counter);
  }
  if (::rename(path.c_str(), target.c_str()) != 0) {
    Log::Error("{} is corrupt ({}) and could not be moved aside: {}", path.string(), why, ErrnoText(errno));
    return std::nullopt;
  }
  Log::Error("{} is corrupt ({}); moved it aside to {}", path.string(), why, target.filename().string());
  return target;
}

void AtomicFile::SetBeforeRenameHook(BeforeRenameHook hook) {
  Hook() = std::move(hook);
}

}  // namespace engine
