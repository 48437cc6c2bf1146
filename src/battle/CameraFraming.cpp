/*
 * Works out the camera's framing in functions that keep no state. NeedsZoomOut chooses between the
 * closer and the wider view, CentreOnBoth places the centre, KeepInBox holds it inside the stage
 * and MoveTowards limits the step toward it.
 */
#include "battle/CameraFraming.h"

#include <cmath>

#include "battle/MapInfo.h"

CameraBox CameraBoxOf(const MapInfo& map) {
  return {map.cameraLimitLeft, map.cameraLimitBottom, map.cameraLimitRight, map.cameraLimitTop};
}

bool NeedsZoomOut(engine::Vector2 p, engine::Vector2 n, float minHeight, float minWidth,
                  const FramingPads& pads) {
  // Either axis alone is enough: with side pads of 50, fighters 300 apart need a width of 400, so
  // a minWidth of 380 zooms out.
  return minHeight < std::abs(p.y - n.y) + pads.top + pads.bottom ||
         minWidth < std::abs(p.x - n.x) + 2 * pads.side;
}

engine::Vector2 CentreOnBoth(engine::Vector2 p, engine::Vector2 n, HalfView half, const FramingPads& pads) {
  float cx = (p.x + n.x) / 2;
  const float sideGap = std::abs(p.x - cx);
  const float sideLimit = half.w - pads.side;
  if (pads.pinAtPadding ? sideGap >= sideLimit : sideGap > sideLimit) {
    // With half.w 200, side 50 and slack 49, the limit is 150. A player at x 0 and a bot at 400
    // give a gap of 200, so the centre moves from 200 to 151.
    cx = p.x > n.x ? p.x - half.w + pads.sideSlack : p.x + half.w - pads.sideSlack;
  }
  float cy = (p.y + n.y) / 2;
  // Pinning leaves one unit less than the padding: with a top pad of 50, the view ends 49 above
  // the player.
  if (p.y > n.y && std::abs(p.y - cy) > half.h - pads.top) cy = p.y - half.h + (pads.top - 1);
  if (p.y <= n.y && std::abs(p.y - cy) > half.h - pads.bottom) cy = p.y + half.h - (pads.bottom - 1);
  return {cx, cy};
}

engine::Vector2 KeepInBox(engine::Vector2 centre, HalfView half, const CameraBox& box) {
  if (centre.y - half.h < box.bottom) centre.y += box.bottom - (centre.y - half.h);
  if (centre.y + half.h > box.top) centre.y -= (centre.y + half.h) - box.top;
  if (centre.x - half.w < box.left) centre.x += box.left - (centre.x - half.w);
  if (centre.x + half.w > box.right) centre.x -= (centre.x + half.w) - box.right;
  return centre;
}

engine::Vector3 MoveTowards(const engine::Vector3& from, const engine::Vector3& to, float maxStep) {
  const engine::Vector3 step = to - from;
  const float distance = glm::length(step);
  // Returning the target itself ends the approach exactly on it, and the zero test protects the
  // division below.
  if (distance <= maxStep || distance == 0) return to;
  return from + step / distance * maxStep;
}
