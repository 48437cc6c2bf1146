#pragma once
// Engine log: Info/Warning/Error lines go to stderr and into an in-memory ring buffer
// that tests and an on-screen viewer can read.

#include <fmt/format.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
  LogLevel level;
  std::string message;
};

class Log {
 public:
  static constexpr std::size_t kCapacity = 512;

  template <typename... Args>
  static void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
  }
  template <typename... Args>
  static void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
  }

  static void Write(LogLevel level, std::string message);

  // Oldest first; at most kCapacity entries.
  static std::vector<LogEntry> Entries();
  static void Clear();
  // True when any kept entry at `level` contains `needle`.
  static bool Contains(LogLevel level, std::string_view needle);
  static std::size_t Count(LogLevel level);
  // Whether lines are echoed to stderr (on by default; Info is quiet when `quietInfo` is set).
  static void SetEcho(bool echo);
  static void SetQuietInfo(bool quiet);
};

}  // namespace engine
