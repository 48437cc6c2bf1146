#include "data/GlobalData.h"

#include "engine/core/SceneManager.h"

// Made on first read wherever that happens, so it keeps itself across scene loads.
void GlobalData::Awake() {
  engine::SceneManager::I().DontDestroyOnLoad(gameObject());
}
