#pragma once
// Runs the real game executable from an app test and reads what it wrote.

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace sdlbackend::testing {

// The game executable: $VALDROME_EXE, else app/valdrome in the build tree the test runs from.
inline std::filesystem::path Executable() {
  if (const char* exe = std::getenv("VALDROME_EXE")) return exe;
  std::error_code ec;
  return std::filesystem::read_symlink("/proc/self/exe", ec).parent_path().parent_path() / "app" / "valdrome";
}

struct GameRun {
  int status = -1;
  std::string output;  // stdout, with stderr mixed in unless it was dropped
};

// Runs the game with `args` (each quoted) and waits for it.
inline GameRun RunGame(const std::vector<std::string>& args, bool stdoutOnly = false) {
  std::string command = "'" + Executable().string() + "'";
  for (const std::string& arg : args)
    command += " '" + arg + "'";
  command += stdoutOnly ? " 2>/dev/null" : " 2>&1";
  GameRun result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr)
    result.output += buffer.data();
  const int raw = ::pclose(pipe);
  result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return result;
}

inline std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace sdlbackend::testing
