/*
 * Moves values over time: the helpers at the end wrap a Transform property in a getter and a
 * setter, TweenManager owns the resulting Tweener, and Update advances it. The start value is read
 * when the delay has run out, not at creation. Finishing only sets a flag; the entry is removed at
 * the end of the outermost Update, so indices hold while callbacks add or kill tweens.
 */
#include "engine/tween/Tween.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"

namespace engine {

// From 10 to 20 with OutQuad, t = 0.5 eases to 0.75 and sets 17.5. Float tweens travel in x alone.
void Tweener::Apply(float t) {
  const float e = Evaluate(ease_, t);
  const Vector4 v = from_ + (to_ - from_) * e;
  if (floatSetter_) {
    floatSetter_(v.x);
  } else {
    setter_(v);
  }
}

Vector4 Tweener::Read() const {
  return floatGetter_ ? Vector4(floatGetter_(), 0, 0, 0) : getter_();
}

void Tweener::Complete() {
  if (finished_) return;
  if (!started_) {
    from_ = Read();
    started_ = true;
  }
  Apply(1.0f);
  // Set before the callback runs, so a Kill on the same target from inside it cannot complete this
  // tween twice.
  finished_ = true;
  if (onComplete_) {
    // Moved to a local so the running callable survives if it assigns a new OnComplete to this
    // tween.
    auto callback = std::move(onComplete_);
    callback();
  }
}

// Completing calls the setter, so it is skipped when the target has been destroyed. hasTarget_
// tells that case from a tween that never had a target.
void Tweener::Kill(bool complete) {
  if (finished_) return;
  if (complete && (!hasTarget_ || target_.Get() != nullptr)) {
    Complete();
    return;
  }
  finished_ = true;
}

Tweener& TweenManager::Add(Object* target, Tweener::Getter getter, Tweener::Setter setter, const Vector4& end,
                           float duration) {
  Tweener& t = Add(target, end, duration);
  t.getter_ = std::move(getter);
  t.setter_ = std::move(setter);
  return t;
}

Tweener& TweenManager::AddFloat(Object* target, std::function<float()> getter,
                                std::function<void(float)> setter, float end, float duration) {
  Tweener& t = Add(target, Vector4(end, 0, 0, 0), duration);
  t.floatGetter_ = std::move(getter);
  t.floatSetter_ = std::move(setter);
  return t;
}

// Takes a spare Tweener if there is one; Update reset it to defaults, so only the fields below
// need setting. The returned reference survives growth of the list because each Tweener has its
// own heap allocation.
Tweener& TweenManager::Add(Object* target, const Vector4& end, float duration) {
  std::unique_ptr<Tweener> t;
  if (spare_.empty()) {
    t = std::make_unique<Tweener>();
  } else {
    t = std::move(spare_.back());
    spare_.pop_back();
  }
  t->target_ = Ref<Object>(target);
  t->hasTarget_ = target != nullptr;
  t->to_ = end;
  t->duration_ = duration < 0 ? 0 : duration;
  Tweener& ref = *t;
  tweens_.push_back(std::move(t));
  return ref;
}

void TweenManager::Update(float deltaTime) {
  // Counts nested calls, so an Update started from a callback does not compact the list under the
  // outer loop.
  ++iterating_;
  const std::size_t n = tweens_.size();  // tweens created by callbacks start next frame
  for (std::size_t i = 0; i < n; ++i) {
    Tweener& t = *tweens_[i];
    if (t.finished_) continue;
    if (t.hasTarget_ && t.target_.Get() == nullptr) {
      t.finished_ = true;  // target gone: end silently
      continue;
    }
    t.elapsed_ += deltaTime;
    if (t.elapsed_ < t.delay_) continue;
    if (!t.started_) {
      t.from_ = t.Read();
      t.started_ = true;
    }
    // elapsed_ includes the delay: with delay 0.5, duration 2 and elapsed 1.5, run is 1 and
    // progress 0.5. A zero duration completes below before the division.
    const float run = t.elapsed_ - t.delay_;
    if (t.duration_ <= 0 || run >= t.duration_) {
      t.Complete();
    } else {
      t.Apply(run / t.duration_);
    }
  }
  if (--iterating_ == 0) {
    // Finished tweens are kept for reuse (their callables go now, as they did when freed), so a
    // steady stream of tweens does not allocate one Tweener each.
    std::size_t kept = 0;
    // Compacts in place and keeps the order: if B of [A, B, C] is finished, C moves to slot 1 and
    // the list shrinks to 2.
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
      if (tweens_[i]->finished_) {
        *tweens_[i] = Tweener();
        spare_.push_back(std::move(tweens_[i]));
      } else {
        if (kept != i) tweens_[kept] = std::move(tweens_[i]);
        ++kept;
      }
    }
    tweens_.resize(kept);
  }
}

// The size is read again on each pass, so tweens that an OnComplete adds to the same target are
// killed too. A null target matches nothing, not even tweens without a target.
int TweenManager::Kill(const Object* target, bool complete) {
  if (target == nullptr) return 0;
  int killed = 0;
  for (std::size_t i = 0; i < tweens_.size(); ++i) {
    Tweener& t = *tweens_[i];
    if (!t.finished_ && t.hasTarget_ && t.target_.Get() == target) {
      t.Kill(complete);
      ++killed;
    }
  }
  return killed;
}

// Drops the tweens without calling setters or OnComplete; spare ones stay for reuse.
void TweenManager::Clear() {
  tweens_.clear();
}

// Finished tweens stay listed until Update sweeps them, so the list size would count too many.
std::size_t TweenManager::activeCount() const {
  return static_cast<std::size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->finished_; }));
}

namespace Tween {

Tweener& ToVector(Object* target, Tweener::Getter getter, Tweener::Setter setter, const Vector4& end,
                  float duration) {
  return Engine::Current()->tweens().Add(target, std::move(getter), std::move(setter), end, duration);
}

Tweener& To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float end,
            float duration) {
  // Held as they are: wrapping them as vector callables would put each on the heap.
  return Engine::Current()->tweens().AddFloat(target, std::move(getter), std::move(setter), end, duration);
}

int Kill(const Object* target, bool complete) {
  Engine* e = Engine::Current();
  return e != nullptr ? e->tweens().Kill(target, complete) : 0;
}

// The lambdas hold a raw pointer. Passing `t` as the target too makes Update end the tween before
// they could touch a destroyed Transform.
Tweener& DOScale(Transform* t, const Vector3& end, float duration) {
  return ToVector(
      t, [t] { return Vector4(t->localScale(), 0); }, [t](const Vector4& v) { t->SetLocalScale(Vector3(v)); },
      Vector4(end, 0), duration);
}

Tweener& DOScale(Transform* t, float end, float duration) {
  return DOScale(t, Vector3(end), duration);
}

// The setter reads the current scale again and changes x only, so it can run beside DOScaleY on
// the same Transform.
Tweener& DOScaleX(Transform* t, float end, float duration) {
  return To(
      t, [t] { return t->localScale().x; },
      [t](float v) {
        Vector3 s = t->localScale();
        s.x = v;
        t->SetLocalScale(s);
      },
      end, duration);
}

Tweener& DOScaleY(Transform* t, float end, float duration) {
  return To(
      t, [t] { return t->localScale().y; },
      [t](float v) {
        Vector3 s = t->localScale();
        s.y = v;
        t->SetLocalScale(s);
      },
      end, duration);
}

// Rereads the position like DOScaleX does the scale, leaving y and z to other tweens.
Tweener& DOLocalMoveX(Transform* t, float end, float duration) {
  return To(
      t, [t] { return t->localPosition().x; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.x = v;
        t->SetLocalPosition(p);
      },
      end, duration);
}

Tweener& DOLocalMoveY(Transform* t, float end, float duration) {
  return To(
      t, [t] { return t->localPosition().y; },
      [t](float v) {
        Vector3 p = t->localPosition();
        p.y = v;
        t->SetLocalPosition(p);
      },
      end, duration);
}

// Writes all three axes through SetPosition, so it competes with a DOLocalMoveX or DOLocalMoveY on
// the same Transform.
Tweener& DOMove(Transform* t, const Vector3& end, float duration) {
  return ToVector(
      t, [t] { return Vector4(t->position(), 0); }, [t](const Vector4& v) { t->SetPosition(Vector3(v)); },
      Vector4(end, 0), duration);
}

}  // namespace Tween
}  // namespace engine
