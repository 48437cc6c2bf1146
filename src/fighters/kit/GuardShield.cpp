#include "fighters/kit/GuardShield.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/tween/Ease.h"

namespace {

constexpr float kShimmerRate = 2.5f;    // slow breaths per second
constexpr float kShimmerDepth = 0.12f;  // how far the alpha dips
constexpr float kFlashWhite = 0.75f;    // how far a flash bleaches the ki colour
constexpr float kFlashSwell = 0.12f;    // extra size at the start of a flash

float Mix(float from, float to, float t) {
  return from + (to - from) * t;
}

}  // namespace

void GuardShield::Prepare() {
  if (art_.Get() != nullptr || art.empty()) return;
  const engine::Prefab* asset = engine::Resources::Load<engine::Prefab>(art);
  if (asset == nullptr) return;  // the resource cache has logged why
  engine::GameObject* made = engine::InstantiateInactive(asset, transform());
  if (made == nullptr) return;
  art_ = engine::Ref<engine::GameObject>(made);
  std::vector<engine::SpriteRenderer*> sprites;
  made->GetComponentsInChildren<engine::SpriteRenderer>(sprites, true);
  pieces_.clear();
  for (engine::SpriteRenderer* s : sprites)
    pieces_.push_back({engine::Ref<engine::SpriteRenderer>(s), s->color, s->sortingOrder});
  artScale_ = made->transform()->localScale();
}

void GuardShield::Show(const engine::Color& kiColor) {
  Prepare();
  engine::GameObject* made = art_.Get();
  if (made == nullptr) return;
  kiColor_ = kiColor;
  shownFor_ = 0;
  flashLeft_ = 0;
  // The battle lifts the bot's whole puppet above the player's; the barrier is an effect and keeps
  // its own place among the effects, under the sparks that land on it.
  for (const Piece& piece : pieces_) {
    if (engine::SpriteRenderer* sprite = piece.sprite.Get()) sprite->sortingOrder = piece.sortingOrder;
  }
  made->SetActive(true);
  Apply();
}

void GuardShield::Hide() {
  flashLeft_ = 0;
  if (engine::GameObject* made = art_.Get()) made->SetActive(false);
}

void GuardShield::Flash() {
  if (!isShown()) return;
  flashLeft_ = kFlashTime;
  Apply();
}

engine::GameObject* GuardShield::artObject() const {
  return art_.Get();
}

bool GuardShield::isShown() const {
  const engine::GameObject* made = art_.Get();
  return made != nullptr && made->activeSelf();
}

void GuardShield::_Update() {
  if (!isShown()) return;
  const float dt = engine::Time::deltaTime();
  shownFor_ += dt;
  flashLeft_ = std::max(0.0f, flashLeft_ - dt);
  Apply();
}

void GuardShield::Apply() {
  const float swell = engine::Evaluate(engine::Ease::OutBack, std::min(1.0f, shownFor_ / kSwellTime));
  const float flash = flashLeft_ > 0 ? std::pow(flashLeft_ / kFlashTime, 2.0f) : 0.0f;
  const float shimmer = 1 - kShimmerDepth * 0.5f * (1 - std::cos(6.2831853f * kShimmerRate * shownFor_));
  // It springs out of the guard (this object's origin): flat against the arms first, then full
  // width.
  const float sx = Mix(0.3f, 1.0f, swell) * (1 + kFlashSwell * flash);
  const float sy = Mix(0.8f, 1.0f, swell) * (1 + kFlashSwell * 0.5f * flash);
  const float fade = std::min(1.0f, shownFor_ / kSwellTime);
  for (const Piece& piece : pieces_) {
    engine::SpriteRenderer* s = piece.sprite.Get();
    if (s == nullptr) continue;
    const engine::Color& base = piece.color;
    engine::Color c{base.r * kiColor_.r, base.g * kiColor_.g, base.b * kiColor_.b, 0};
    c.r = Mix(c.r, 1, kFlashWhite * flash);
    c.g = Mix(c.g, 1, kFlashWhite * flash);
    c.b = Mix(c.b, 1, kFlashWhite * flash);
    c.a = Mix(base.a * shimmer, std::min(1.0f, base.a * 2), flash) * fade;
    s->color = c;
  }
  if (engine::GameObject* made = art_.Get())
    made->transform()->SetLocalScale({artScale_.x * sx, artScale_.y * sy, artScale_.z});
}
