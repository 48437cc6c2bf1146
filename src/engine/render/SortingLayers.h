#pragma once
// Named sorting layers, drawn in list order (later layers on top). The default list fits the
// game's stages; content may replace it with Settings/SortingLayers.json ({"layers": [names]}).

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
