#pragma once
// The names the control kit answers to: axes and buttons, each kind numbered in registration order.
// Sources and snapshots address controls by these indices; game code uses the names. The engine
// knows none of them: a kit starts empty and the game registers its own.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class ControlNames {
 public:
  // Registers a name (case-sensitive) and returns its index; an existing name returns its index.
  // An empty name is refused with -1.
  int AddAxis(std::string_view name);
  int AddButton(std::string_view name);

  // Index of a registered name, or -1.
  int Axis(std::string_view name) const;
  int Button(std::string_view name) const;

  const std::vector<std::string>& axes() const { return axes_; }
  const std::vector<std::string>& buttons() const { return buttons_; }

 private:
  std::vector<std::string> axes_;
  std::vector<std::string> buttons_;
};

}  // namespace engine
