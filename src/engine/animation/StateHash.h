#pragma once
// Stable 32-bit hash of an animator state name (FNV-1a), so code can keep state ids as ints.

#include <cstdint>
#include <string_view>

namespace engine {

// Same name → same value on every platform and run. Collisions inside one controller are
// rejected when the controller loads.
constexpr int HashStateName(std::string_view name) {
  std::uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<std::uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace engine
