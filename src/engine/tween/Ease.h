#pragma once
// Easing curves: map progress t in [0, 1] to eased progress (0 → 0, 1 → 1).

namespace engine {

enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  OutBack,
};

float Evaluate(Ease ease, float t);

}  // namespace engine
