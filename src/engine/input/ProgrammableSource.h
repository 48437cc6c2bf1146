#pragma once
// A control source driven from code: tests, the autopilot and scripted demos set axes and press
// buttons by name. Changes take effect at the next TouchControls::Update.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/ControlSource.h"

namespace engine {

class ProgrammableSource : public ControlSource {
 public:
  // The axis keeps this value (clamped to -1..1) until changed.
  void SetAxis(std::string_view axis, float value);
  float GetAxis(std::string_view axis) const;  // as last set; 0 when never set

  // Holds the button from the next update until Release. Pressing a held button does nothing.
  void Press(std::string_view button);
  // Lets go. A Press and Release between two updates still counts as one press (Down, not held).
  void Release(std::string_view button);
  // Press(button) when `held`, else Release(button).
  void SetButton(std::string_view button, bool held);
  // Holds the button for exactly the next update, then lets go by itself.
  void Tap(std::string_view button);
  bool IsHeld(std::string_view button) const;

  // Zeroes all axes and releases all buttons (presses not yet polled are dropped too).
  void Clear();

  // Names not registered in `names` are skipped with one warning each.
  void Poll(const ControlNames& names, ControlFrame& out) override;

 private:
  struct AxisState {
    std::string name;
    float value = 0.0f;
  };
  struct ButtonState {
    std::string name;
    bool held = false;
    bool pendingPress = false;  // pressed since the last poll
    bool tap = false;           // release right after the next poll
  };

  AxisState& AxisFor(std::string_view name);
  ButtonState& ButtonFor(std::string_view name);
  const ButtonState* FindButton(std::string_view name) const;
  void WarnUnknown(std::string_view kind, const std::string& name);

  std::vector<AxisState> axes_;
  std::vector<ButtonState> buttons_;
  std::set<std::string> warned_;
};

}  // namespace engine
