#pragma once
// The record on every stage template's root: spawn points, the movement box and camera settings.

#include "audio/MusicIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "fighters/StageBounds.h"

enum class CAMARE_TYPE { PERSPECTIVE = 0, ORTHOGRAPHIC = 1 };

class MapInfo : public engine::Behaviour, public StageBounds {
 public:
  MapInfo() { SkipFrameCallbacks(); }

  engine::Ref<engine::Transform> p1SpawmPoint;
  engine::Ref<engine::Transform> p2SpawmPoint;
  float limitMoveleft = -700;
  float limitMoveRight = 700;
  float limitMoveTop = 650;
  float limitMoveBottom = 20;
  CAMARE_TYPE cameraType = CAMARE_TYPE::ORTHOGRAPHIC;
  engine::Vector3 cameraStartPoint{0, 220, -10};
  float zoomOutFov = 60;
  float zoomInFov = 45;
  float cameraDepth = 500;  // from the camera to the fighters' plane
  float zoomInOrthographicSize = 220;
  float zoomOutOrthographicSize = 330;
  float cameraLimitTop = 760;
  float cameraLimitBottom = -40;
  float cameraLimitLeft = -800;
  float cameraLimitRight = 800;
  // The track its fights play.
  MusicIndex music = MusicIndex::BATTLE;

  float MoveLeft() const override { return limitMoveleft; }
  float MoveRight() const override { return limitMoveRight; }
  float MoveTop() const override { return limitMoveTop; }
  float MoveBottom() const override { return limitMoveBottom; }
};
