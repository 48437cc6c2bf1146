#pragma once
// Shows or hides the battle buttons whose actions the current warrior form may lack.
// A scene-wide instance of the battle scene.

#include "data/SingletonMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class InputGUIHandle : public SingletonMono<InputGUIHandle> {
 public:
  InputGUIHandle() { SkipFrameCallbacks(); }

  engine::Ref<engine::GameObject> specialBtn;
  engine::Ref<engine::GameObject> transformBtn;

  void EnableSpecial(bool _isEnable);
  void EnableTransform(bool _isEnable);
};
