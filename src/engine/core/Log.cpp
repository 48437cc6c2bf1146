/*
 * Keeps the last 512 log entries in a fixed ring held by one function-local state. Writing
 * overwrites the oldest slot once the ring is full, and the query functions work on an
 * oldest-first copy of what is kept. The echo flags affect only stderr, so a silenced line is
 * still recorded.
 */
#include "engine/core/Log.h"

#include <array>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  std::array<LogEntry, Log::kCapacity> ring;
  std::size_t next = 0;
  std::size_t size = 0;
  bool echo = true;
  bool quietInfo = false;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info:
      return "info";
    case LogLevel::Warning:
      return "warning";
    case LogLevel::Error:
      return "error";
  }
  return "?";
}

}  // namespace

void Log::Write(LogLevel level, std::string message) {
  LogState& s = State();
  if (s.echo && !(s.quietInfo && level == LogLevel::Info)) {
    std::fprintf(stderr, "[%s] %s\n", LevelName(level), message.c_str());
  }
  // The message is moved from here, so the echo above has to come first.
  s.ring[s.next] = LogEntry{level, std::move(message)};
  s.next = (s.next + 1) % kCapacity;
  if (s.size < kCapacity) ++s.size;
}

std::vector<LogEntry> Log::Entries() {
  const LogState& s = State();
  std::vector<LogEntry> out;
  out.reserve(s.size);
  // Index of the oldest entry; adding kCapacity keeps the unsigned subtraction from wrapping. With
  // next 5 and size 5 it gives 0; with a full ring and next 3 it gives 3.
  std::size_t start = (s.next + kCapacity - s.size) % kCapacity;
  for (std::size_t i = 0; i < s.size; ++i) out.push_back(s.ring[(start + i) % kCapacity]);
  return out;
}

void Log::Clear() {
  State().next = 0;
  State().size = 0;
}

bool Log::Contains(LogLevel level, std::string_view needle) {
  for (const LogEntry& e : Entries()) {
    if (e.level == level && e.message.find(needle) != std::string::npos) return true;
  }
  return false;
}

std::size_t Log::Count(LogLevel level) {
  std::size_t n = 0;
  for (const LogEntry& e : Entries()) n += e.level == level ? 1 : 0;
  return n;
}

void Log::SetEcho(bool echo) { State().echo = echo; }
void Log::SetQuietInfo(bool quiet) { State().quietInfo = quiet; }

}  // namespace engine
