#pragma once
// Tweens of UI values, built on Tween::To: they end silently when the widget is destroyed, run on
// game time, and return the Tweener to configure (ease, delay, OnComplete).

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace Tween {
// anchoredPosition (canvas units).
Tweener& DOAnchorPosX(RectTransform* rect, float end, float duration);
Tweener& DOAnchorPosY(RectTransform* rect, float end, float duration);
Tweener& DOAnchorPos(RectTransform* rect, Vector2 end, float duration);
Tweener& DOSizeDelta(RectTransform* rect, Vector2 end, float duration);
// The group's alpha (0..1).
Tweener& DOFade(CanvasGroup* group, float end, float duration);
// The graphic's colour alpha.
Tweener& DOFade(Graphic* graphic, float end, float duration);
Tweener& DOColor(Graphic* graphic, Color end, float duration);
// Image.fillAmount (bars, cooldowns).
Tweener& DOFillAmount(Image* image, float end, float duration);
}  // namespace Tween

}  // namespace engine
