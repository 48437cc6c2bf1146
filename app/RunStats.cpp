/*
 * Reads the process's own resident memory and writes a run's closing figures to stderr as three
 * "stats:" lines. A figure that was not found stays empty, and Megabytes prints it as "unknown".
 */
#include "RunStats.h"

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A megabyte is 1024 * 1024 bytes here, so 1572864 bytes print as "1.5 MB".
std::string Megabytes(std::optional<std::size_t> bytes) {
  if (!bytes) return "unknown";
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(*bytes) / (1024.0 * 1024.0));
  return text;
}

}  // namespace

ResidentMemory ReadResidentMemory() {
  ResidentMemory memory;
#ifdef __linux__
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    std::istringstream fields(line);
    std::string key;
    std::size_t kilobytes = 0;
    // A line whose second field is not a number, such as "State:", fails the extraction and is
    // passed over.
    if (!(fields >> key >> kilobytes)) continue;
    // The kernel gives these two in kB: 2048 is stored as 2097152 bytes.
    if (key == "VmRSS:") memory.current = kilobytes * 1024;
    if (key == "VmHWM:") memory.peak = kilobytes * 1024;
  }
#endif
  return memory;
}

void PrintStats(const RunStats& stats) {
  std::fprintf(stderr, "stats: resident %s now, %s peak\n", Megabytes(stats.resident.current).c_str(),
               Megabytes(stats.resident.peak).c_str());
  std::string kinds;
  for (std::size_t i = 0; i < engine::kTextureKindCount; ++i) {
    const auto kind = static_cast<engine::TextureKind>(i);
    if (!kinds.empty()) kinds += ", ";
    kinds += std::string(engine::TextureKindName(kind)) + " " + Megabytes(stats.textures.Bytes(kind));
  }
  std::fprintf(stderr, "stats: textures %s (total %s)\n", kinds.c_str(),
               Megabytes(stats.textures.Total()).c_str());
  std::fprintf(stderr, "stats: sprite baking %.2f s (%d sheets)\n", stats.bakeSeconds, stats.bakedSheets);
}
