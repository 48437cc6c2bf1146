/*
 * Slides the sprite's texture by total game time, not by per-frame steps, so uneven frames add no
 * drift.
 */
#include "battle/stage/Parallax.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void Parallax::Awake() {
  if (renderer == nullptr) renderer = GetComponent<engine::SpriteRenderer>();
}

void Parallax::Update() {
  offset.x = static_cast<float>(engine::Time::timeAsDouble() * speed);
  if (engine::SpriteRenderer* r = renderer.Get()) r->textureOffset = offset;
}
