/*
 * Boils a control frame down to a keypad digit and a button mask, then run-length encodes the
 * successive snapshots, newest at the front.
 */
#include "battle/training/InputHistory.h"

#include <cmath>

#include "engine/input/ControlFrame.h"
#include "engine/input/ControlNames.h"

namespace {
constexpr float kStickThreshold = 0.35f;
}  // namespace

InputSnapshot InputSnapshot::Of(const engine::ControlFrame& frame, const engine::ControlNames& names) {
  InputSnapshot s;
  const float x = frame.Axis(names.Axis("Horizontal"));
  const float y = frame.Axis(names.Axis("Vertical"));
  const int col = x > kStickThreshold ? 1 : (x < -kStickThreshold ? -1 : 0);
  const int row = y > kStickThreshold ? 1 : (y < -kStickThreshold ? -1 : 0);
  // Right and up give 5 + 1 + 3 = 9, left and down 5 - 1 - 3 = 1.
  s.direction = 5 + col + 3 * row;
  int bit = 0;
  for (const char* name : InputHistory::kButtons) {
    const int index = names.Button(name);
    // Down is tested too, so a press flagged without Held still shows.
    if (frame.Held(index) || frame.Down(index)) s.buttons |= 1u << bit;
    ++bit;
  }
  return s;
}

std::string InputSnapshot::Label() const {
  static const char* const kArrows[] = {"", "↙", "↓", "↘", "←", "•", "→", "↖", "↑", "↗"};
  std::string out = direction >= 1 && direction <= 9 ? kArrows[direction] : "•";
  bool first = true;
  for (int bit = 0; bit < static_cast<int>(std::size(InputHistory::kShort)); ++bit) {
    // Bit i means kButtons[i], so kShort must keep the same order and length.
    if ((buttons & (1u << bit)) == 0) continue;
    out += first ? " " : "+";
    out += InputHistory::kShort[bit];
    first = false;
  }
  return out;
}

void InputHistory::Push(const InputSnapshot& input) {
  // Equal input adds to the front entry, so 30 frames of neutral make one entry with frames 30.
  if (!entries_.empty() && entries_.front().input == input) {
    ++entries_.front().frames;
    return;
  }
  entries_.push_front(Entry{input, 1});
  while (static_cast<int>(entries_.size()) > kCapacity)
    entries_.pop_back();
}
