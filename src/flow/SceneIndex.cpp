/*
 * Turns a scene's build number into its name, with an empty string for numbers outside the enum.
 */
#include "flow/SceneIndex.h"

const char* SceneName(int buildIndex) {
  switch (static_cast<SceneIndex>(buildIndex)) {
    case SceneIndex::Boot:
      return "Boot";
    case SceneIndex::EmptyScene:
      return "EmptyScene";
    case SceneIndex::MainScene:
      return "MainScene";
    case SceneIndex::Battle:
      return "Battle";
  }
  return "";
}
