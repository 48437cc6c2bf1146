/*
 * Turns an on-screen stick's offset into two named axis values, stored through the base class.
 */
#include "engine/input/WidgetSource.h"

#include <cmath>
#include <utility>

#include "engine/input/DeadZone.h"

namespace engine {

WidgetSource::WidgetSource(std::string horizontalAxis, std::string verticalAxis, float stickDeadZone)
    : deadZone_(stickDeadZone), horizontal_(std::move(horizontalAxis)), vertical_(std::move(verticalAxis)) {}

void WidgetSource::SetStick(Vector2 offset) {
  // One NaN component centres the whole stick, not just its own axis.
  if (std::isnan(offset.x) || std::isnan(offset.y)) offset = {0.0f, 0.0f};
  stick_ = ApplyRadialDeadZone(offset, deadZone_);
  SetAxis(horizontal_, stick_.x);
  SetAxis(vertical_, stick_.y);
}

void WidgetSource::ReleaseAll() {
  // Removes the axis entries, which then read 0; stick_ is zeroed to match.
  Clear();
  stick_ = {0.0f, 0.0f};
}

}  // namespace engine
