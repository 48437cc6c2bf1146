#pragma once
// Every baked sprite by name, and sprite sheets (named groups) looked up by sprite name.
// The platform's baker fills it from vector recipes at load; headless runs fill it with sized,
// texture-less sprites so layout and game logic behave the same.

#include <functional>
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
  // Drops every sprite of `sheet` (a bare name that found one of them finds nothing after).
  void RemoveSheet(std::string_view sheet);
  // Drops one sprite by "sheet/name".
  void Remove(std::string_view fullName);
  void Clear();

  // Asked with the full name a Find by "sheet/name" missed; returning true makes Find look again.
  // Lets sheets be made the first time something draws with them.
  using MissHandler = std::function<bool(std::string_view fullName)>;
  void SetMissHandler(MissHandler handler) { missHandler_ = std::move(handler); }

 private:
  // Stable addresses: sprites are held by pointer so Find results outlive later additions.
  std::map<std::string, std::unique_ptr<Sprite>, std::less<>> bySheetAndName_;
  std::map<std::string, const Sprite*, std::less<>> byName_;
  MissHandler missHandler_;

  const Sprite* FindStored(std::string_view sheetOrName, std::string_view name) const;
  void DropBareNamesOf(const Sprite* sprite);
};

}  // namespace engine
