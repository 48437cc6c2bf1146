#pragma once
// The empty scene's one object. Every move between the menus and the battle passes through it:
// the music fades, the set of views is swapped for the coming scene, memory is freed and the
// target scene loads in the background (the curtain that led here stays up meanwhile). Which way
// it goes is the game manager's loadDirection.

#include "engine/core/Behaviour.h"
#include "engine/coroutine/Coroutine.h"
#include "flow/SceneIndex.h"

class LoadEmptySceneHandle : public engine::Behaviour {
 public:
 protected:
  void Start() override;

 private:
  engine::Coroutine Run();
  // Frees what the last scene left behind, a frame between the steps.
  engine::Coroutine FreeMemory();
  // Loads `scene` in the background, looking at its progress once per frame.
  engine::Coroutine LoadInBackground(SceneIndex scene);
};
