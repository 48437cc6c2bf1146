#pragma once
// Registers Camera, SpriteRenderer and ParticleSystem for prefabs:
//   {"type": "Camera", "orthographic": true, "orthographicSize": 220, "fieldOfView": 60, "depth": 0,
//    "backgroundColor": "#1a1a26", "cullingMask": ["Default", "FX"]}
//   {"type": "SpriteRenderer", "sprite": "FX/glow", "color": "#ffffff", "flipX": false, "flipY": false,
//    "sortingLayer": "Default", "sortingOrder": 3, "material": "normal|additive|silhouette"}
//   {"type": "ParticleSystem", "sortingLayer": "Default", "sortingOrder": 0, "duration": 1, "loop": false,
//    "playOnAwake": true, "lifetime": [min, max], "speed": [min, max], "startSize": [min, max],
//    "endSizeFactor": 0.2, "startColor": c, "endColor": c, "direction": 90, "spread": 360,
//    "shapeRadius": 0, "gravity": [x, y], "drag": 0, "rate": 0, "bursts": [{"time": 0, "count": 10}],
//    "maxParticles": 64, "additive": true, "worldSpace": true, "sprite": "FX/glow"}

namespace engine {
void RegisterRenderComponents();
}
