#pragma once

namespace engine {

// Registers "BoxCollider2D" for prefabs: { "type": "BoxCollider2D", "size": [w, h],
// "offset": [x, y], "isTrigger": false, "enabled": true } (all fields optional).
// Safe to call more than once.
void RegisterPhysicsComponents();

}  // namespace engine
