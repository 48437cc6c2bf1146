#pragma once
// `--stats`: what a run holds when it ends. Resident memory from the process itself, texture
// memory as the render device counted it, and the time spent baking sprite sheets.

#include <cstddef>
#include <optional>

#include "engine/render/RenderDevice.h"

struct ResidentMemory {
  std::optional<std::size_t> current;  // bytes; empty where the system does not say
  std::optional<std::size_t> peak;
};

// VmRSS and VmHWM from /proc/self/status on Linux; nothing elsewhere.
ResidentMemory ReadResidentMemory();

struct RunStats {
  ResidentMemory resident;
  engine::TextureMemory textures;
  double bakeSeconds = 0;
  int bakedSheets = 0;
};

// Writes the read-out to stderr (stdout stays the run's own output).
void PrintStats(const RunStats& stats);
