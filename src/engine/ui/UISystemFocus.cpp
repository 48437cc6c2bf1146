// Keyboard/gamepad focus: moving between buttons by direction and submitting the focused one.
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
constexpr float kStickPress = 0.6f;    // stick deflection that counts as a step
constexpr float kStickRelease = 0.3f;  // and that re-arms it
}  // namespace

void UISystem::ValidateFocus() {
  Selectable* f = focus_.Get();
  if (f != nullptr && !f->IsInteractable()) {
    focus_.Reset();
    focusVisible_ = false;
  }
}

Vector2 UISystem::ReadDirection(const Input& input) {
  const int pad = Input::kAnyGamepad;
  if (input.GetKeyDown(KeyCode::UpArrow) || input.GetGamepadButtonDown(pad, GamepadButton::DPadUp))
    return {0, 1};
  if (input.GetKeyDown(KeyCode::DownArrow) || input.GetGamepadButtonDown(pad, GamepadButton::DPadDown)) {
    return {0, -1};
  }
  if (input.GetKeyDown(KeyCode::LeftArrow) || input.GetGamepadButtonDown(pad, GamepadButton::DPadLeft)) {
    return {-1, 0};
  }
  if (input.GetKeyDown(KeyCode::RightArrow) || input.GetGamepadButtonDown(pad, GamepadButton::DPadRight)) {
    return {1, 0};
  }
  const Vector2 stick{input.GetGamepadAxis(pad, GamepadAxis::LeftX),
                      input.GetGamepadAxis(pad, GamepadAxis::LeftY)};
  const float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
  if (stickLatched_) {
    if (reach < kStickRelease) stickLatched_ = false;
    return {0, 0};
  }
  if (reach < kStickPress) return {0, 0};
  stickLatched_ = true;
  if (std::fabs(stick.x) > std::fabs(stick.y)) return {stick.x > 0 ? 1.0f : -1.0f, 0};
  return {0, stick.y > 0 ? 1.0f : -1.0f};
}

bool UISystem::Reachable(const UINavEntry& entry, const CanvasPass& pass) {
  const Vector2 screen = pass.canvas->CanvasToScreen(entry.bounds.center(), pass.output);
  const Hit hit = RaycastHit(screen);
  return hit.object != nullptr && hit.object->transform()->IsChildOf(entry.selectable->transform());
}

void UISystem::MoveFocus(Vector2 direction) {
  EnsurePasses();
  struct Candidate {
    Selectable* selectable;
    Vector2 center;
    std::size_t pass;
  };
  std::vector<Candidate> candidates;
  for (std::size_t i = 0; i < passCount_; ++i) {
    for (const UINavEntry& entry : passes_[i].selectables) {
      if (Reachable(entry, passes_[i])) candidates.push_back({entry.selectable, entry.bounds.center(), i});
    }
  }
  if (candidates.empty()) return;
  Selectable* current = focus_.Get();
  const Candidate* from = nullptr;
  for (const Candidate& c : candidates) {
    if (c.selectable == current) from = &c;
  }
  if (from == nullptr) {
    // Nothing focused yet: start at the top-left button of the topmost canvas.
    const Candidate* best = nullptr;
    for (const Candidate& c : candidates) {
      if (best == nullptr || c.pass > best->pass ||
          (c.pass == best->pass &&
           (c.center.y > best->center.y + 0.5f ||
            (std::fabs(c.center.y - best->center.y) <= 0.5f && c.center.x < best->center.x)))) {
        best = &c;
      }
    }
    SetFocus(best->selectable, true);
    return;
  }
  if (!focusVisible_) {
    // The first step only shows where focus is.
    SetFocus(current, true);
    return;
  }
  // Buttons within 45 degrees of the direction come first; among them the cheapest step, where
  // sideways distance costs double so rows and columns are followed.
  const Candidate* best = nullptr;
  bool bestInCone = false;
  float bestCost = 0;
  for (const Candidate& c : candidates) {
    if (c.selectable == current) continue;
    const Vector2 v = c.center - from->center;
    const float along = glm::dot(v, direction);
    if (along <= 0.5f) continue;
    const float across = std::fabs(v.x * direction.y - v.y * direction.x);
    const bool inCone = across <= along;
    const float cost = along + 2.0f * across;
    if (best == nullptr || (inCone && !bestInCone) || (inCone == bestInCone && cost < bestCost)) {
      best = &c;
      bestInCone = inCone;
      bestCost = cost;
    }
  }
  if (best != nullptr) SetFocus(best->selectable, true);
}

void UISystem::Navigate(const Input& input) {
  ValidateFocus();
  if (!navigationEnabled) return;
  const Vector2 direction = ReadDirection(input);
  if (direction.x != 0 || direction.y != 0) MoveFocus(direction);
  const bool submit = input.GetKeyDown(KeyCode::Enter) || input.GetKeyDown(KeyCode::KeypadEnter) ||
                      input.GetGamepadButtonDown(Input::kAnyGamepad, GamepadButton::A);
  Selectable* f = focus_.Get();
  if (submit && f != nullptr && focusVisible_ && f->IsInteractable()) {
    ++dispatching_;
    f->OnSubmit();
    --dispatching_;
    passesValid_ = false;
  }
}

}  // namespace engine
