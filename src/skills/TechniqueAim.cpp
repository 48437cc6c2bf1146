/*
 * Computes flight directions in the x-y plane and turns a technique's picture to match.
 */
#include "skills/TechniqueAim.h"

#include <cmath>

#include "engine/core/Transform.h"

engine::Vector3 UnitVector(const engine::Vector3& v) {
  const float length = std::sqrt(v.x * v.x + v.y * v.y);
  // The negated test sends a NaN length to the zero vector as well as a zero one.
  if (!(length > 0)) return {0, 0, 0};
  return {v.x / length, v.y / length, 0};
}

engine::Vector3 AimMirrored(engine::Transform& technique, const engine::Vector3& target,
                            bool ownerFacesRight) {
  const engine::Vector3 toTarget = UnitVector(target - technique.position());
  technique.SetLocalScale({ownerFacesRight ? 1.0f : -1.0f, 1, 1});
  // With an owner facing left and the target straight to the left, toTarget is (-1, 0, 0), the
  // right axis becomes (1, 0, 0), and the x scale of -1 makes the front point left.
  technique.SetRight(ownerFacesRight ? toTarget : -toTarget);
  return toTarget;
}
