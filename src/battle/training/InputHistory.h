#pragma once
// The last inputs of the player, one entry per change: the stick's direction (eight ways or
// neutral) and the buttons held, with how many frames it stayed so.

#include <cstdint>
#include <deque>
#include <string>

namespace engine {
struct ControlFrame;
class ControlNames;
}  // namespace engine

struct InputSnapshot {
  // 5 is neutral; the digits stand where they sit on a number pad (6 forward to the right,
  // 8 up, 9 up-right ...), as seen on screen.
  int direction = 5;
  std::uint32_t buttons = 0;  // bits in the order of InputHistory::kButtons
  bool operator==(const InputSnapshot&) const = default;

  // Reads the stick ("Horizontal"/"Vertical") and the buttons of kButtons from `frame`.
  static InputSnapshot Of(const engine::ControlFrame& frame, const engine::ControlNames& names);
  // "→ ATK+BLK", "•" for neutral with nothing held.
  std::string Label() const;
};

class InputHistory {
 public:
  static constexpr int kCapacity = 20;
  // The buttons the history shows, with their short names.
  static constexpr const char* kButtons[] = {"ATK",    "KI",      "TELEPORT",       "BLOCK",
                                             "CHARGE", "SPECIAL", "TRANSFORM_POWER"};
  static constexpr const char* kShort[] = {"ATK", "KI", "TEL", "BLK", "CHG", "SPC", "TRF"};

  struct Entry {
    InputSnapshot input;
    int frames = 1;
  };

  // One frame of input: the newest entry grows, or a new one begins (the oldest past kCapacity goes).
  void Push(const InputSnapshot& input);
  void Clear() { entries_.clear(); }
  // Newest first.
  const std::deque<Entry>& entries() const { return entries_; }

 private:
  std::deque<Entry> entries_;
};
