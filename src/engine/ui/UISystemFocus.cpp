// Keyboard/gamepad focus: moving between buttons by direction, keeping focus on the top screen,
// submitting the focused button and pressing the top screen's back button.
#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/NavigationKeys.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UISystem.h"

namespace engine {
namespace {
constexpr float kStickPress = 0.6f;    // stick deflection that counts as a step
constexpr float kStickRelease = 0.3f;  // and that re-arms it
constexpr std::size_t kRecentFocus = 16;
}  // namespace

void UISystem::ValidateFocus() {
  Selectable* f = focus_.Get();
  if (f != nullptr && !f->IsInteractable()) {
    focus_.Reset();
    focusVisible_ = false;
  }
}

Vector2 UISystem::ReadDirection(const Input& input) {
  const Vector2 key = navigation_keys::MoveDown(input);
  if (key.x != 0 || key.y != 0) return key;
  const int pad = Input::kAnyGamepad;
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
  if (hit.object != nullptr && hit.object->transform()->IsChildOf(entry.selectable->transform())) return true;
  // Scrolled out of its list: reachable when the list itself is.
  const ScrollRect* scroll = entry.selectable->GetComponentInParent<ScrollRect>();
  const RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
  if (viewport == nullptr) return false;
  const Hit list = RaycastHit(pass.canvas->CanvasToScreen(viewport->rect().center(), pass.output));
  return list.object != nullptr && list.object->transform()->IsChildOf(viewport);
}

int UISystem::TopNavigablePass() {
  EnsurePasses();
  for (std::size_t i = passCount_; i-- > 0;) {
    for (const UINavEntry& entry : passes_[i].selectables) {
      if (Reachable(entry, passes_[i])) return static_cast<int>(i);
    }
  }
  return -1;
}

int UISystem::PassOf(const Selectable* selectable) const {
  if (selectable == nullptr) return -1;
  for (std::size_t i = 0; i < passCount_; ++i) {
    for (const UINavEntry& entry : passes_[i].selectables) {
      if (entry.selectable == selectable) return static_cast<int>(i);
    }
  }
  return -1;
}

void UISystem::Remember(Selectable* selectable) {
  if (selectable == nullptr) return;
  std::erase_if(recentFocus_, [selectable](const Ref<Selectable>& r) {
    return r.Get() == nullptr || r.Get() == selectable;
  });
  if (recentFocus_.size() >= kRecentFocus) recentFocus_.erase(recentFocus_.begin());
  recentFocus_.emplace_back(selectable);
}

bool UISystem::KeepFocusOnTop() {
  const int top = TopNavigablePass();
  if (top < 0) return false;  // nothing to focus (a curtain is down): leave the screen's choice alone
  const CanvasPass& pass = passes_[static_cast<std::size_t>(top)];
  const int at = PassOf(focus_.Get());
  if (at == top) {
    if (!focusVisible_) SetFocus(focus_.Get(), true);
    return false;
  }
  // The one last focused on this screen, if it is still there.
  for (auto it = recentFocus_.rbegin(); it != recentFocus_.rend(); ++it) {
    Selectable* s = it->Get();
    if (s == nullptr) continue;
    for (const UINavEntry& entry : pass.selectables) {
      if (entry.selectable == s && Reachable(entry, pass)) {
        SetFocus(s, true);
        return true;
      }
    }
  }
  // Else its top-left button.
  const UINavEntry* best = nullptr;
  for (const UINavEntry& entry : pass.selectables) {
    if (!Reachable(entry, pass)) continue;
    const Vector2 c = entry.bounds.center();
    if (best == nullptr) {
      best = &entry;
      continue;
    }
    const Vector2 b = best->bounds.center();
    if (c.y > b.y + 0.5f || (std::fabs(c.y - b.y) <= 0.5f && c.x < b.x)) best = &entry;
  }
  SetFocus(best->selectable, true);
  return true;
}

void UISystem::MoveFocus(Vector2 direction) {
  EnsurePasses();
  struct Candidate {
    Selectable* selectable;
    Vector2 center;
  };
  const int top = TopNavigablePass();
  if (top < 0) return;
  // Focus stays on the top screen: a dialog's buttons, not the view's beneath it.
  std::vector<Candidate> candidates;
  const CanvasPass& pass = passes_[static_cast<std::size_t>(top)];
  for (const UINavEntry& entry : pass.selectables) {
    if (Reachable(entry, pass)) candidates.push_back({entry.selectable, entry.bounds.center()});
  }
  Selectable* current = focus_.Get();
  const Candidate* from = nullptr;
  for (const Candidate& c : candidates) {
    if (c.selectable == current) from = &c;
  }
  if (from == nullptr || !focusVisible_) {
    // The first step only shows where focus is.
    KeepFocusOnTop();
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
  if (best == nullptr) return;
  SetFocus(best->selectable, true);
  ScrollIntoView(*best->selectable);
}

void UISystem::ScrollIntoView(Selectable& selectable) {
  ScrollRect* scroll = selectable.GetComponentInParent<ScrollRect>();
  const RectTransform* viewport = scroll != nullptr ? scroll->viewport() : nullptr;
  const RectTransform* rect = selectable.rectTransform();
  if (viewport == nullptr || rect == nullptr) return;
  const CanvasRect item = rect->rect();
  const CanvasRect view = viewport->rect();
  // Content up (positive) brings a button below the view into it.
  if (item.max.y > view.max.y) {
    scroll->ScrollBy(view.max.y - item.max.y);
  } else if (item.min.y < view.min.y) {
    scroll->ScrollBy(view.min.y - item.min.y);
  }
  scroll->StopMovement();
  passesValid_ = false;
}

void UISystem::PressBackButton() {
  const int top = TopNavigablePass();
  if (top < 0) return;
  const CanvasPass& pass = passes_[static_cast<std::size_t>(top)];
  Selectable* back = pass.canvas->backButton.Get();
  if (back == nullptr) return;
  for (const UINavEntry& entry : pass.selectables) {
    if (entry.selectable != back || !Reachable(entry, pass)) continue;
    ++dispatching_;
    back->OnSubmit();
    --dispatching_;
    passesValid_ = false;
    return;
  }
}

void UISystem::Navigate(const Input& input) {
  ValidateFocus();
  if (!navigationEnabled) return;
  const Vector2 direction = ReadDirection(input);
  const bool moved = direction.x != 0 || direction.y != 0;
  const bool submit = navigation_keys::SubmitDown(input);
  // A move wakes the keys; so does Enter on a button the screen focused (a dialog's default), but
  // not on one a pointer press left behind.
  if (moved || (submit && (focusVisible() || focusChosen_))) navigating_ = true;
  if (navigating_) {
    const bool shownBefore = focusVisible();
    const bool chosen = focusChosen_;
    // A button the UI had to pick is only shown by the key that made it pick.
    const bool picked = KeepFocusOnTop();
    if (moved && shownBefore && !picked) MoveFocus(direction);
    EnsurePasses();
    Selectable* f = focus_.Get();
    if (submit && !picked && (shownBefore || chosen) && f != nullptr && f->IsInteractable() &&
        PassOf(f) >= 0) {
      ++dispatching_;
      f->OnSubmit();
      --dispatching_;
      passesValid_ = false;
    }
  }
  if (navigation_keys::BackDown(input)) PressBackButton();
}

}  // namespace engine
