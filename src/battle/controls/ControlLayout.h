#pragma once
// Where the player wants the on-screen fight controls: each button and the stick moved, sized
// (70-150 %) and faded (20-100 %) from the layout the battle screen ships with. A layout that puts
// a control past the screen's edge or onto another control is refused with a message naming them.
// Stored in the preferences ("ControlLayout": only what differs from the shipped layout).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

struct ControlPlacement {
  std::string name;                // the control's object: "STICK", "BTN_ATK" ...
  std::string label;               // as the editor names it: "Stick", "Attack" ...
  engine::Vector2 anchor{0, 0};    // the screen corner it hangs from (fractions of the screen)
  engine::Vector2 position{0, 0};  // its centre from that corner, canvas units
  float diameter = 100;            // at 100 %
  float scale = 1.0f;
  float opacity = 1.0f;

  // Its centre on the 1280×720 canvas (y up) and its radius as drawn.
  engine::Vector2 Centre(engine::Vector2 canvas) const;
  float Radius() const { return diameter * scale * 0.5f; }
  bool operator==(const ControlPlacement&) const = default;
};

struct ControlLayout {
  static constexpr float kMinScale = 0.7f;
  static constexpr float kMaxScale = 1.5f;
  static constexpr float kMinOpacity = 0.2f;
  static constexpr float kMaxOpacity = 1.0f;
  static constexpr const char* kPrefsKey = "ControlLayout";
  static constexpr engine::Vector2 kCanvas{1280, 720};

  std::vector<ControlPlacement> controls;

  // The layout the battle screen ships with (content/UI/BattleControls.json), or an empty one.
  static const ControlLayout& Shipped();

  ControlPlacement* Find(std::string_view name);
  const ControlPlacement* Find(std::string_view name) const;
  // Clamps a size or opacity into its range.
  static float ClampScale(float scale);
  static float ClampOpacity(float opacity);

  // Why the layout cannot be used ("Attack would leave the screen", "Attack overlaps Block"), or
  // nullopt when it can.
  std::optional<std::string> Problem() const;

  // The changes from `base`: {"BTN_ATK": {"x": -130, "y": 140, "scale": 1.2, "opacity": 0.6}}.
  nlohmann::json DiffFrom(const ControlLayout& base) const;
  // `base` with `diff` applied; nullopt for a diff of the wrong shape, an unknown control or a
  // size or opacity out of range.
  static std::optional<ControlLayout> Apply(const ControlLayout& base, const nlohmann::json& diff);

  // The stored layout over the shipped one; a damaged or refused entry gives the shipped one
  // (logged).
  static ControlLayout Stored();
  // Stores `layout` when it has no problem; else returns the problem and stores nothing.
  static std::optional<std::string> Store(const ControlLayout& layout);

  // Moves, sizes and fades the controls of a live battle-controls object.
  void ApplyTo(engine::GameObject& battleControls) const;
};
