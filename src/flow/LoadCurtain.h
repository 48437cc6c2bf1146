#pragma once
// A full-screen panel that hides a half-built screen: it fades its opacity group in over
// kFadeSeconds when raised and out again when lowered, and is inactive while not in use. Curtains
// live on the game-wide GlobalGUI and are drawn above every view and dialog.

#include <functional>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

class LoadCurtain : public engine::Behaviour {
 public:
  using Action = std::function<void()>;
  static constexpr float kFadeSeconds = 0.3f;

  // The panel's opacity group.
  engine::Ref<engine::CanvasGroup> canv;

  // The panel is up (active), whether or not its fade has finished.
  bool IsUp() const;
  // The panel's opacity now (0 while it is down).
  float alpha() const;

 protected:
  // Activates the panel and fades it to opaque; then `then`.
  void FadeIn(std::string_view name, Action then);
  // Fades the panel to transparent; then `then` and the panel steps aside (inactive).
  void FadeOut(std::string_view name, Action then);
};
