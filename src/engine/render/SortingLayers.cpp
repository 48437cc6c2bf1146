/*
 * Holds the one list of layer names in a function-local static and turns a name into its position
 * there.
 */
#include "engine/render/SortingLayers.h"

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<std::string> DefaultNames() {
  return {"Default"};
}
std::vector<std::string>& Storage() {
  static std::vector<std::string> names = DefaultNames();
  return names;
}
}  // namespace

int SortingLayers::IndexOf(std::string_view name) {
  const auto& names = Storage();
  // With {"Back", "Default", "FX"} an unknown name gives 1; a list without "Default" gives 0, as
  // does an empty one.
  int fallback = 0;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
    if (names[i] == "Default") fallback = static_cast<int>(i);
  }
  return fallback;
}

const std::vector<std::string>& SortingLayers::Names() {
  return Storage();
}
void SortingLayers::SetNames(std::vector<std::string> names) {
  Storage() = std::move(names);
}
void SortingLayers::ResetToDefault() {
  Storage() = DefaultNames();
}

}  // namespace engine
