/*
 * Runs the two fades of a curtain and reports each stage to the flow trace. The panel's active
 * flag is the state that IsUp reads, while the opacity group carries the picture. Without a group
 * both fades finish at once, so a caller's continuation still runs.
 */
#include "flow/LoadCurtain.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UITween.h"
#include "flow/FlowTrace.h"

bool LoadCurtain::IsUp() const {
  return gameObject()->activeSelf();
}

float LoadCurtain::alpha() const {
  const engine::CanvasGroup* group = canv.Get();
  return IsUp() && group != nullptr ? group->alpha : 0.0f;
}

void LoadCurtain::FadeIn(std::string_view name, Action then) {
  engine::CanvasGroup* group = canv.Get();
  // Only a panel that was down starts from 0; one raised again halfway through a fade continues
  // from its present opacity.
  if (!IsUp() && group != nullptr) group->alpha = 0;
  gameObject()->SetActive(true);
  flow_trace::Curtain(name, "raise");
  if (group == nullptr) {
    if (then) then();
    return;
  }
  engine::Tween::Kill(group);
  engine::Tween::DOFade(group, 1.0f, kFadeSeconds)
      .OnComplete([label = std::string(name), then = std::move(then)] {
        flow_trace::Curtain(label, "opaque");
        if (then) then();
      });
}

void LoadCurtain::FadeOut(std::string_view name, Action then) {
  engine::CanvasGroup* group = canv.Get();
  flow_trace::Curtain(name, "lower");
  engine::Ref<engine::GameObject> panel(gameObject());
  auto done = [label = std::string(name), panel, then = std::move(then)] {
    flow_trace::Curtain(label, "hidden");
    // The continuation runs while the panel is still active, so IsUp is true inside it.
    if (then) then();
    if (engine::GameObject* object = panel.Get()) object->SetActive(false);
  };
  if (group == nullptr) {
    done();
    return;
  }
  engine::Tween::Kill(group);
  engine::Tween::DOFade(group, 0.0f, kFadeSeconds).OnComplete(std::move(done));
}
