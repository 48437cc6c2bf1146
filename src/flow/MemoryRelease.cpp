/*
 * Works out which sprite sheets are still in use by walking scene objects, and lets the rest go.
 * CollectFrom gathers sprite names into a JSON array, Listed turns those names into sheet names,
 * and SpriteSheets is told to keep that list. Both the scene change and the explicit unload use
 * this path, so a sprite that is drawn by other means than an Image or SpriteRenderer does not
 * count here.
 */
#include "flow/MemoryRelease.h"

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSheets.h"
#include "engine/ui/Image.h"
#include "flow/GameBoot.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace memory_release {
namespace {

void CollectFrom(const engine::Scene& scene, engine::Json& names) {
  for (engine::GameObject* root : scene.GetRootGameObjects()) {
    std::vector<engine::Image*> images;
    root->GetComponentsInChildren<engine::Image>(images, true);
    for (const engine::Image* image : images) {
      if (!image->spriteName().empty()) names.push_back(image->spriteName());
    }
    std::vector<engine::SpriteRenderer*> renderers;
    root->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
    for (const engine::SpriteRenderer* renderer : renderers) {
      if (renderer->sprite != nullptr) names.push_back(renderer->sprite->name);
    }
  }
}

std::vector<std::string> Listed(const engine::Json& names) {
  // The set drops duplicates, so many widgets drawing from one sheet yield a single entry.
  std::set<std::string> sheets;
  engine::SpriteSheets::CollectNamedIn(names, sheets);
  return {sheets.begin(), sheets.end()};
}

}  // namespace

std::vector<std::string> SheetsDrawnIn(const engine::Scene& scene) {
  engine::Json names = engine::Json::array();
  CollectFrom(scene, names);
  return Listed(names);
}

void KeepPersistentSheets(engine::SceneManager& scenes) {
  if (const engine::Scene* persistent = scenes.persistentScene()) {
    engine::SpriteSheets::EnsureForNextScene(SheetsDrawnIn(*persistent));
  }
}

void CollectGarbage() {
#if defined(__GLIBC__)
  malloc_trim(0);
#endif
}

int UnloadUnusedAssets() {
  if (!game_boot::SheetsOnDemand()) return 0;
  engine::SceneManager& scenes = engine::SceneManager::I();
  engine::Json names = engine::Json::array();
  // The persistent scene is collected apart from the loaded ones, because its widgets hold sprites
  // across every change.
  if (const engine::Scene* persistent = scenes.persistentScene()) CollectFrom(*persistent, names);
  for (int i = 0; i < scenes.sceneCount(); ++i) {
    if (const engine::Scene* scene = scenes.GetSceneAt(i)) CollectFrom(*scene, names);
  }
  // Taken before the release for the return value: 12 sheets made now and 9 afterwards give 3.
  const std::size_t before = engine::SpriteSheets::Made().size();
  // The scene-change pair does the release: what is not ensured again goes.
  engine::SpriteSheets::EnsureForNextScene(Listed(names));
  engine::SpriteSheets::SceneUnloaded();
  engine::SpriteSheets::SceneLoaded();
  return static_cast<int>(before - engine::SpriteSheets::Made().size());
}

}  // namespace memory_release
