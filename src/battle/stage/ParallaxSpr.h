#pragma once
// A strip of equal sprites scrolling endlessly, side by side with no gap: the head sprite moves,
// the others line up behind it, and when the head passes `endPoint` the next one takes over, so
// the old head joins the far end. `direction` LEFT or RIGHT; anything else keeps it still. Works
// on local x positions; runs whether the battle is paused or not.

#include <vector>

#include "data/SharedTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

class ParallaxSpr : public engine::Behaviour {
 public:
  Direction direction = Direction::LEFT;
  int startIndex = 0;  // the head
  float endPoint = 0;  // x the head may not pass
  float speed = 0;     // world units per second
  float sprWidth = 0;  // distance between neighbours
  std::vector<engine::Ref<engine::Transform>> sprList;

 protected:
  void Update() override;
};
