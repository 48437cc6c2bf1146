/*
 * Starts tweens on UI values by handing the tween core a getter, a setter, an end value and a
 * duration. Single numbers go through To; positions, sizes and colours go through ToVector, which
 * works on a Vector4. The lambdas hold the raw widget pointer and use it unchecked, so callers
 * must pass a non-null widget.
 */
#include "engine/ui/UITween.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::Tween {

Tweener& DOAnchorPosX(RectTransform* rect, float end, float duration) {
  return To(
      rect, [rect] { return rect->anchoredPosition().x; }, [rect](float v) { rect->SetAnchoredPositionX(v); },
      end, duration);
}

Tweener& DOAnchorPosY(RectTransform* rect, float end, float duration) {
  return To(
      rect, [rect] { return rect->anchoredPosition().y; }, [rect](float v) { rect->SetAnchoredPositionY(v); },
      end, duration);
}

// The two unused components are padded with zeros at both ends, and the setter drops them. Both
// axes are written together, unlike in the single-axis versions.
Tweener& DOAnchorPos(RectTransform* rect, Vector2 end, float duration) {
  return ToVector(
      rect, [rect] { return Vector4(rect->anchoredPosition(), 0, 0); },
      [rect](const Vector4& v) {
        rect->SetAnchoredPosition({v.x, v.y});
      },
      Vector4(end, 0, 0), duration);
}

Tweener& DOSizeDelta(RectTransform* rect, Vector2 end, float duration) {
  return ToVector(
      rect, [rect] { return Vector4(rect->sizeDelta(), 0, 0); },
      [rect](const Vector4& v) {
        rect->SetSizeDelta({v.x, v.y});
      },
      Vector4(end, 0, 0), duration);
}

Tweener& DOFade(CanvasGroup* group, float end, float duration) {
  return To(
      group, [group] { return group->alpha; }, [group](float v) { group->alpha = v; }, end, duration);
}

// Writes only the alpha and leaves red, green and blue alone. DOColor replaces all four channels,
// so running both on one graphic makes them compete for alpha.
Tweener& DOFade(Graphic* graphic, float end, float duration) {
  return To(
      graphic, [graphic] { return graphic->color.a; }, [graphic](float v) { graphic->color.a = v; }, end,
      duration);
}

Tweener& DOColor(Graphic* graphic, Color end, float duration) {
  return ToVector(
      graphic,
      [graphic] {
        const Color& c = graphic->color;
        return Vector4(c.r, c.g, c.b, c.a);
      },
      [graphic](const Vector4& v) {
        graphic->color = Color{v.x, v.y, v.z, v.w};
      },
      Vector4(end.r, end.g, end.b, end.a), duration);
}

Tweener& DOFillAmount(Image* image, float end, float duration) {
  return To(
      image, [image] { return image->fillAmount; }, [image](float v) { image->fillAmount = v; }, end,
      duration);
}

}  // namespace engine::Tween
