/*
 * Converts text anchors to rectangle fractions and to and from their names, relying on the enum
 * running row by row from the upper left.
 */
#include "engine/ui/TextAnchor.h"

#include <array>

namespace engine {
namespace {
// Indexed by the enum value, so both must keep the same order.
constexpr std::array<std::string_view, 9> kNames = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
}

Vector2 AnchorFractions(TextAnchor anchor) {
  const int i = static_cast<int>(anchor);
  // LowerCenter is 7: column 1 gives x 0.5, row 2 gives y 0.
  return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

std::optional<TextAnchor> ParseTextAnchor(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<TextAnchor>(i);
  }
  return std::nullopt;
}

std::string_view TextAnchorName(TextAnchor anchor) {
  const auto i = static_cast<std::size_t>(anchor);
  // Values outside the table fall back to MiddleCenter.
  return i < kNames.size() ? kNames[i] : std::string_view("MiddleCenter");
}

}  // namespace engine
