#pragma once
// Crash-safe file writes for everything kept in the data folder. A write goes to `<path>.tmp`,
// is synced to disk, then renamed over the target, so a reader sees either the old file or the
// new one, never a half-written mix. Main thread only.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class AtomicFile {
 public:
  // Called just before the rename with the target path; returning false abandons the write as a
  // crash at that moment would (the .tmp stays behind, the target is untouched). Tests only.
  using BeforeRenameHook = std::function<bool(const std::filesystem::path& target)>;

  AtomicFile() = delete;

  // Replaces `path` with `bytes`: writes `<path>.tmp` (a stale one from an earlier crash is
  // removed first), fsyncs it, renames it over `path`, then fsyncs the folder. New files are
  // created owner-only (0600) regardless of the umask. On failure returns false and fills `error`
  // with a message naming the file; with a null `error` the message is logged as an Error instead.
  static bool WriteAtomically(const std::filesystem::path& path, std::string_view bytes, std::string* error);

  // Whole file contents, or nullopt when the file is missing or unreadable. When it exists but
  // cannot be read, `error` (if given) receives a message naming the file; it is left alone when
  // the file is simply absent. Never looks at `<path>.tmp`.
  static std::optional<std::string> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);

  // Renames an unreadable file to `<name>.corrupt-<YYYYMMDD-HHMMSS>` (local time; `-2`, `-3`, ...
  // appended when that name is taken) so nothing is silently lost, and logs an Error naming the
  // file and `reason`. Returns the new path, or nullopt (also logged) when it could not be moved.
  static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                        std::string_view reason = {});

  // Installs (or, with nullptr, removes) the fault hook described above.
  static void SetBeforeRenameHook(BeforeRenameHook hook);

  // `<path>.tmp`, the name used for the in-progress write.
  static std::filesystem::path TempPathFor(const std::filesystem::path& path);
};

}  // namespace engine
