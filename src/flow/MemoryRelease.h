#pragma once
// What the game frees between scenes. Sprite sheets are made per scene (Sheets::OnDemand): the
// ones the old scene drew are released once the next scene is built, except those that objects
// kept across loads (views, dialogs, curtains) still draw, which must stay because their widgets
// hold the sprites.

#include <string>
#include <vector>

namespace engine {
class Scene;
class SceneManager;
}  // namespace engine

namespace memory_release {

// Every sprite sheet a widget or sprite renderer below `scene`'s roots names (inactive included).
std::vector<std::string> SheetsDrawnIn(const engine::Scene& scene);
// Keeps the sheets the objects kept across loads draw through the scene change under way.
void KeepPersistentSheets(engine::SceneManager& scenes);
// Gives freed heap memory back to the system where the C library can.
void CollectGarbage();
// Releases every made sheet that nothing in a loaded scene draws; returns how many went. Only
// with sheets made on demand (otherwise nothing would make them again).
int UnloadUnusedAssets();

}  // namespace memory_release
