/*
 * Reads, checks, saves and applies the player's arrangement of the on-screen battle controls.
 * Shipped gives the base placements from the prefab's JSON, and only differences from it are
 * saved. Stored lays those differences over the base and returns to the base if they are damaged
 * or break the rules in Problem, which Store also checks before writing. ApplyTo then puts a
 * layout on the live controls.
 */
#include "battle/controls/ControlLayout.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace {

// The object name finds the control in the prefab and is also its key in the saved layout, so
// renaming one makes Apply refuse layouts saved under the old name. The label is for messages.
struct Named {
  const char* object;
  const char* label;
};
constexpr Named kControls[] = {
    {"STICK", "Stick"},           {"BTN_ATK", "Attack"},
    {"BTN_BLOCK", "Block"},       {"BTN_KI", "Ki blast"},
    {"BTN_TELEPORT", "Teleport"}, {"BTN_CHARGE", "Charge"},
    {"BTN_SPECIAL", "Special"},   {"BTN_TRANSFORM_POWER", "Transform"},
};

// A control may sit directly under the root or inside BUTTONS; the root is tried first.
engine::Transform* FindControl(const engine::GameObject& root, std::string_view name) {
  if (engine::Transform* t = root.transform()->Find(name)) return t;
  return root.transform()->Find(fmt::format("BUTTONS/{}", name));
}

// The placement of the control `name` in the battle-controls prefab's JSON, found at any depth.
std::optional<ControlPlacement> PlacementIn(const engine::Json& object, const Named& control) {
  // Depth first, so the first object with this name and a RectTransform wins. A match without one
  // does not stop the search, which goes on into its children.
  if (object.value("name", "") == control.object) {
    for (const engine::Json& c : object.value("components", engine::Json::array())) {
      if (c.value("type", "") != "RectTransform") continue;
      ControlPlacement p;
      p.name = control.object;
      p.label = control.label;
      const auto vec = [&](const char* key) {
        const engine::Json& v = c.value(key, engine::Json::array({0, 0}));
        return engine::Vector2{v[0].get<float>(), v[1].get<float>()};
      };
      p.anchor = vec("anchorMin");
      p.position = vec("anchoredPosition");
      const engine::Vector2 size = vec("sizeDelta");
      // The control is treated as a circle across its longer side: 180 by 160 counts as 180.
      p.diameter = std::max(size.x, size.y);
      return p;
    }
  }
  for (const engine::Json& child : object.value("children", engine::Json::array())) {
    if (auto found = PlacementIn(child, control)) return found;
  }
  return std::nullopt;
}

}  // namespace

engine::Vector2 ControlPlacement::Centre(engine::Vector2 canvas) const {
  // On a 1000 by 500 canvas, anchor (1, 0) and position (-150, 120) give the centre (850, 120).
  return {anchor.x * canvas.x + position.x, anchor.y * canvas.y + position.y};
}

const ControlLayout& ControlLayout::Shipped() {
  // Read from the file, not from an instance: making one would wake its components.
  static const ControlLayout shipped = [] {
    ControlLayout layout;
    const engine::Json* json = engine::Resources::LoadJson("UI/BattleControls");
    // The empty layout returned here is kept for the rest of the run, as the static is filled only
    // once.
    if (json == nullptr) return layout;
    for (const Named& n : kControls) {
      if (auto p = PlacementIn(*json, n)) layout.controls.push_back(*p);
    }
    return layout;
  }();
  return shipped;
}

ControlPlacement* ControlLayout::Find(std::string_view name) {
  for (ControlPlacement& p : controls) {
    if (p.name == name) return &p;
  }
  return nullptr;
}

const ControlPlacement* ControlLayout::Find(std::string_view name) const {
  // The other overload only searches, so casting const away changes nothing, and the result is
  // const again.
  return const_cast<ControlLayout*>(this)->Find(name);
}

float ControlLayout::ClampScale(float scale) {
  return std::clamp(scale, kMinScale, kMaxScale);
}

float ControlLayout::ClampOpacity(float opacity) {
  return std::clamp(opacity, kMinOpacity, kMaxOpacity);
}

std::optional<std::string> ControlLayout::Problem() const {
  for (const ControlPlacement& p : controls) {
    const engine::Vector2 c = p.Centre(kCanvas);
    const float r = p.Radius();
    // Touching the edge is allowed; only crossing it is a problem.
    if (c.x - r < 0 || c.y - r < 0 || c.x + r > kCanvas.x || c.y + r > kCanvas.y)
      return fmt::format("{} would leave the screen", p.label);
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    for (std::size_t j = i + 1; j < controls.size(); ++j) {
      const ControlPlacement& a = controls[i];
      const ControlPlacement& b = controls[j];
      const engine::Vector2 d = a.Centre(kCanvas) - b.Centre(kCanvas);
      // Circles may touch: radii of 80 and 60 need centres at least 140 apart.
      if (std::sqrt(d.x * d.x + d.y * d.y) < a.Radius() + b.Radius())
        return fmt::format("{} overlaps {}", a.label, b.label);
    }
  }
  return std::nullopt;
}

nlohmann::json ControlLayout::DiffFrom(const ControlLayout& base) const {
  nlohmann::json diff = nlohmann::json::object();
  for (const ControlPlacement& p : controls) {
    const ControlPlacement* b = base.Find(p.name);
    if (b != nullptr && *b == p) continue;
    // All four values are written even if just one differs. The anchor is not saved, so x and y
    // are offsets from the anchor in the base.
    diff[p.name] = {{"x", p.position.x}, {"y", p.position.y}, {"scale", p.scale}, {"opacity", p.opacity}};
  }
  return diff;
}

std::optional<ControlLayout> ControlLayout::Apply(const ControlLayout& base, const nlohmann::json& diff) {
  if (!diff.is_object()) return std::nullopt;
  // Changes go into a copy, so a refused diff leaves no half-applied layout behind.
  ControlLayout layout = base;
  for (const auto& [name, entry] : diff.items()) {
    ControlPlacement* p = layout.Find(name);
    if (p == nullptr || !entry.is_object()) return std::nullopt;
    for (const auto& [key, value] : entry.items()) {
      if (!value.is_number()) return std::nullopt;
      const float v = value.get<float>();
      if (key == "x") {
        p->position.x = v;
      } else if (key == "y") {
        p->position.y = v;
      } else if (key == "scale" && v >= kMinScale && v <= kMaxScale) {
        p->scale = v;
      } else if (key == "opacity" && v >= kMinOpacity && v <= kMaxOpacity) {
        p->opacity = v;
      } else {
        return std::nullopt;
      }
    }
  }
  return layout;
}

ControlLayout ControlLayout::Stored() {
  const ControlLayout& shipped = Shipped();
  const std::string text = engine::PlayerPrefs::GetString(kPrefsKey);
  if (text.empty()) return shipped;
  // With exceptions turned off, broken text parses to a discarded value, which is not an object,
  // so Apply refuses it.
  const nlohmann::json diff = nlohmann::json::parse(text, nullptr, false);
  auto layout = Apply(shipped, diff);
  if (!layout) {
    engine::Log::Warning("control layout: the stored layout is damaged; using the shipped one");
    return shipped;
  }
  // Checked again on reading, because the saved differences may no longer fit if the shipped
  // placements have changed since.
  if (auto problem = layout->Problem()) {
    engine::Log::Warning("control layout: the stored layout is refused ({}); using the shipped one",
                         *problem);
    return shipped;
  }
  return *layout;
}

std::optional<std::string> ControlLayout::Store(const ControlLayout& layout) {
  if (auto problem = layout.Problem()) return problem;
  // A layout equal to the shipped one is saved as "{}", which Stored reads back as no changes.
  engine::PlayerPrefs::SetString(kPrefsKey, layout.DiffFrom(Shipped()).dump());
  engine::PlayerPrefs::Save();
  return std::nullopt;
}

void ControlLayout::ApplyTo(engine::GameObject& battleControls) const {
  for (const ControlPlacement& p : controls) {
    // The cast also gives null for a control that was not found, so one check covers both cases.
    auto* rect = dynamic_cast<engine::RectTransform*>(FindControl(battleControls, p.name));
    if (rect == nullptr) continue;
    rect->SetAnchoredPosition(p.position);
    rect->SetLocalScale({p.scale, p.scale, 1.0f});
    auto* group = rect->gameObject()->GetComponent<engine::CanvasGroup>();
    // Added only when missing, so applying a layout again reuses the same group.
    if (group == nullptr) group = rect->gameObject()->AddComponent<engine::CanvasGroup>();
    group->alpha = p.opacity;
  }
}
