/*
 * Moves the head sprite each frame and places the others from it at whole multiples of `sprWidth`,
 * so spacing errors never build up.
 */
#include "battle/stage/ParallaxSpr.h"

#include "engine/core/Time.h"

void ParallaxSpr::Update() {
  const int count = static_cast<int>(sprList.size());
  if (count == 0 || (direction != Direction::LEFT && direction != Direction::RIGHT)) return;
  const bool left = direction == Direction::LEFT;
  const float step = engine::Time::deltaTime() * speed;
  const auto at = [&](int index) { return sprList[static_cast<std::size_t>(index % count)].Get(); };
  // Wraps negative values too: with 3 sprites, -1 becomes 2.
  startIndex = ((startIndex % count) + count) % count;
  engine::Transform* head = at(startIndex);
  if (head == nullptr) return;
  const float x = head->localPosition().x;
  if (left ? x - step < endPoint : x + step > endPoint) {
    // The new head still stands one `sprWidth` behind from the last frame, so stepping it below
    // keeps the motion even.
    startIndex = (startIndex + 1) % count;
    head = at(startIndex);
    if (head == nullptr) return;
  }
  engine::Vector3 p = head->localPosition();
  p.x += left ? -step : step;
  head->SetLocalPosition(p);
  for (int i = 1; i < count; ++i) {
    engine::Transform* t = at(startIndex + i);
    if (t == nullptr) continue;
    engine::Vector3 q = t->localPosition();
    q.x = p.x + (left ? sprWidth : -sprWidth) * static_cast<float>(i);
    t->SetLocalPosition(q);
  }
}
