#pragma once
// Aiming shared by the techniques that fly straight at the opponent.

#include "engine/core/Math.h"

namespace engine {
class Transform;
}

// `v` in the x-y plane scaled to length 1; zero stays zero.
engine::Vector3 UnitVector(const engine::Vector3& v);

// Points `technique` at `target` and returns its flight direction (the unit vector to the target).
// For an owner facing left the picture is mirrored (x scale -1) and its right axis turned away from
// the target, so the mirrored picture still leads with its front.
engine::Vector3 AimMirrored(engine::Transform& technique, const engine::Vector3& target,
                            bool ownerFacesRight);
