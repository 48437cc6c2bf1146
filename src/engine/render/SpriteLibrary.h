#pragma once
// Every baked sprite by name, and sprite sheets (named groups) looked up by sprite name.
// The platform's baker fills it from vector recipes at load; headless runs fill it with sized,
// texture-less sprites so layout and game logic behave the same.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

namespace engine {

class SpriteLibrary {
 public:
  // The library of the running program (one per process; Clear() between tests).
  static SpriteLibrary& I();

  // Adds or replaces a sprite. `sheet` groups sprites ("Avatars", "Fighters/ember"); the stored
  // sprite's name becomes "sheet/name", and its bare name also finds it (the latest one added).
  const Sprite* Add(std::string_view sheet, Sprite sprite);
  // By "sheet/name" or by bare name; null when unknown.
  const Sprite* Find(std::string_view sheetOrName, std::string_view name = {}) const;
  bool HasSheet(std::string_view sheet) const;
  void Clear();

 private:
  // Stable addresses: sprites are held by pointer so Find results outlive later additions.
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> bySheetAndName_;
  std::map<std::string, const Sprite*, std::less<>> byName_;
};

}  // namespace engine
