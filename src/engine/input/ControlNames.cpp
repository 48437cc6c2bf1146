/*
 * Numbers control names by their position in two separate lists, one for axes and one for buttons.
 * Both only grow at the end, so an index once given out stays valid.
 */
#include "engine/input/ControlNames.h"

#include <algorithm>

namespace engine {
namespace {

int IndexOf(const std::vector<std::string>& list, std::string_view name) {
  auto it = std::find(list.begin(), list.end(), name);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Looks the name up first, so registering it twice returns the first index.
int Add(std::vector<std::string>& list, std::string_view name) {
  if (name.empty()) return -1;
  const int existing = IndexOf(list, name);
  if (existing >= 0) return existing;
  list.emplace_back(name);
  return static_cast<int>(list.size()) - 1;
}

}  // namespace

int ControlNames::AddAxis(std::string_view name) {
  return Add(axes_, name);
}
int ControlNames::AddButton(std::string_view name) {
  return Add(buttons_, name);
}
int ControlNames::Axis(std::string_view name) const {
  return IndexOf(axes_, name);
}
int ControlNames::Button(std::string_view name) const {
  return IndexOf(buttons_, name);
}

}  // namespace engine
