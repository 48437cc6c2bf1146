#pragma once
// What the skill states share to put a skill or an effect into the world: taken from the
// fighter's effect spawner, placed at a body-relative offset (so it follows the mirror and the
// tilt) and turned so that its right axis points along `direction`.

#include <string>

#include "engine/core/Math.h"

class BaseCharacter;
class LaunchedSkill;
namespace engine {
class Transform;
}

// The placed instance, or null (no spawner, no template).
engine::Transform* SpawnPointed(BaseCharacter& fighter, const std::string& prefab,
                                const engine::Vector3& offset, const engine::Vector3& direction);
// The skill on a spawned instance, or null when the template is no skill.
LaunchedSkill* SkillOn(engine::Transform* instance);
