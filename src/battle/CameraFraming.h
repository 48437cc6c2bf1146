#pragma once
// The battle camera's arithmetic, shared by both controllers: when to zoom out, where the view
// centres on the two fighters, how it stays inside the stage's camera box and how far it moves
// in one frame. Points are world units; a view is measured by its half height and half width.

#include "engine/core/Math.h"

class MapInfo;

struct CameraBox {
  float left = 0, bottom = 0, right = 0, top = 0;
};
CameraBox CameraBoxOf(const MapInfo& map);

struct HalfView {
  float h = 0;  // half height
  float w = 0;  // half width
};

struct FramingPads {
  float side = 50;
  float top = 50;
  float bottom = 50;
  // Room left between the player and the view's side when the player pins the view.
  float sideSlack = 49;
  // The player pins the view already when exactly at the padding (else only beyond it).
  bool pinAtPadding = false;
};

// True when the fighters at `p` and `n` need more than the closest view (minHeight x minWidth).
bool NeedsZoomOut(engine::Vector2 p, engine::Vector2 n, float minHeight, float minWidth,
                  const FramingPads& pads);

// Between both fighters, unless that would push the player (p) out of a view of `half`: then
// the view follows the player, the bot (n) may leave it.
engine::Vector2 CentreOnBoth(engine::Vector2 p, engine::Vector2 n, HalfView half, const FramingPads& pads);

// Moves the centre so the view stays inside the box: bottom before top, left before right, so a
// box smaller than the view shows its top and right edges.
engine::Vector2 KeepInBox(engine::Vector2 centre, HalfView half, const CameraBox& box);

// From `from` toward `to` by at most `maxStep`.
engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep);
