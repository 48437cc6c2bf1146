#pragma once
// Named sorting layers, drawn in list order (later layers on top). The engine's own list is just
// "Default"; the game sets its layers at boot, before any renderer exists (a renderer keeps the
// index its layer had when the name was set).

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static int IndexOf(std::string_view name);  // unknown names sort as "Default"
  static const std::vector<std::string>& Names();
  static void SetNames(std::vector<std::string> names);
  static void ResetToDefault();
};

}  // namespace engine
