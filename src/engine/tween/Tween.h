#pragma once
// Tweens: a value moved from its current value to an end value over a duration in game
// seconds, with an easing curve. Tweens run on game time (Time::deltaTime), keep running while
// the battle is paused, and end silently (no OnComplete) when their target is destroyed.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Transform;

class Tweener {
 public:
  using Getter = std::function<Vector4()>;
  using Setter = std::function<void(const Vector4&)>;

  Tweener& SetEase(Ease ease) {
    ease_ = ease;
    return *this;
  }
  // Called once when the tween reaches its end value (not when killed or its target dies).
  Tweener& OnComplete(std::function<void()> callback) {
    onComplete_ = std::move(callback);
    return *this;
  }
  Tweener& SetDelay(float seconds) {
    delay_ = seconds;
    return *this;
  }
  // Stops the tween where it is; with complete = true it jumps to the end and runs OnComplete.
  void Kill(bool complete = false);
  bool IsActive() const { return !finished_; }
  Object* target() const { return target_.Get(); }

 private:
  friend class TweenManager;
  Ref<Object> target_;
  bool hasTarget_ = false;
  Getter getter_;
  Setter setter_;
  // A float tween's own callables (used instead of getter_/setter_ when set).
  std::function<float()> floatGetter_;
  std::function<void(float)> floatSetter_;
  Vector4 from_{0};
  Vector4 to_{0};
  float duration_ = 0;
  float delay_ = 0;
  float elapsed_ = 0;
  Ease ease_ = Ease::OutQuad;
  std::function<void()> onComplete_;
  bool started_ = false;
  bool finished_ = false;

  void Apply(float t);
  Vector4 Read() const;
  void Complete();
};

class TweenManager {
 public:
  Tweener& Add(Object* target, Tweener::Getter getter, Tweener::Setter setter, const Vector4& end,
               float duration);
  // A float tween on the x of the value.
  Tweener& AddFloat(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float end, float duration);
  void Update(float deltaTime);
  // Kills every tween on `target`; returns how many.
  int Kill(const Object* target, bool complete = false);
  void Clear();
  std::size_t activeCount() const;

 private:
  Tweener& Add(Object* target, const Vector4& end, float duration);

  std::vector<std::unique_ptr<Tweener>> tweens_;
  std::vector<std::unique_ptr<Tweener>> spare_;
  int iterating_ = 0;
};

// The tween calls the game uses. The returned Tweener lives until it finishes; configure it at once.
namespace Tween {
// Generic float tween. `target` (may be null) ties the tween's life to an object.
Tweener& To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration);
Tweener& ToVector(Object* target, Tweener::Getter getter, Tweener::Setter setter, const Vector4& end,
                  float duration);
// Kills every tween on `target`.
int Kill(const Object* target, bool complete = false);

Tweener& DOScale(Transform* t, float end, float duration);
Tweener& DOScale(Transform* t, const Vector3& end, float duration);
Tweener& DOScaleX(Transform* t, float end, float duration);
Tweener& DOScaleY(Transform* t, float end, float duration);
Tweener& DOLocalMoveX(Transform* t, float end, float duration);
Tweener& DOLocalMoveY(Transform* t, float end, float duration);
Tweener& DOMove(Transform* t, const Vector3& end, float duration);
}  // namespace Tween

}  // namespace engine
