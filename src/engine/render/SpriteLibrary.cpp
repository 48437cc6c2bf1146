/*
 * Stores sprites in an ordered map by "sheet/name", with a second map of bare names that points
 * into the first. Find looks in both and, on a miss, may ask the handler to make the sprite and
 * then looks once more. The first map owns the sprites, so removal has to clear the bare names
 * along with them.
 */
#include "engine/render/SpriteLibrary.h"

#include <iterator>

namespace engine {

SpriteLibrary& SpriteLibrary::I() {
  static SpriteLibrary library;
  return library;
}

const Sprite* SpriteLibrary::Add(std::string_view sheet, Sprite sprite) {
  const std::string bare = sprite.name;
  std::string key = std::string(sheet) + "/" + bare;
  sprite.name = key;  // the full name finds this very sprite again, whatever else shares the bare name
  auto& slot = bySheetAndName_[key];
  // Replacing assigns into the existing object, so pointers handed out earlier stay valid and show
  // the new picture.
  if (slot) {
    *slot = std::move(sprite);
  } else {
    slot = std::make_unique<Sprite>(std::move(sprite));
  }
  byName_[bare] = slot.get();  // last one added wins the bare name
  return slot.get();
}

const Sprite* SpriteLibrary::Find(std::string_view sheetOrName, std::string_view name) const {
  if (const Sprite* found = FindStored(sheetOrName, name)) return found;
  if (!missHandler_) return nullptr;
  const std::string full =
      name.empty() ? std::string(sheetOrName) : std::string(sheetOrName) + "/" + std::string(name);
  // The handler is asked only for names with a slash; a bare name does not say which sheet to
  // make.
  if (full.find('/') == std::string::npos || !missHandler_(full)) return nullptr;
  return FindStored(sheetOrName, name);
}

const Sprite* SpriteLibrary::FindStored(std::string_view sheetOrName, std::string_view name) const {
  if (!name.empty()) {
    std::string key = std::string(sheetOrName) + "/" + std::string(name);
    auto it = bySheetAndName_.find(key);
    return it != bySheetAndName_.end() ? it->second.get() : nullptr;
  }
  if (auto it = bySheetAndName_.find(sheetOrName); it != bySheetAndName_.end()) return it->second.get();
  auto it = byName_.find(sheetOrName);
  return it != byName_.end() ? it->second : nullptr;
}

bool SpriteLibrary::HasSheet(std::string_view sheet) const {
  std::string prefix = std::string(sheet) + "/";
  // Keys are sorted, so if any key starts with the prefix, the first one not less than it does.
  auto it = bySheetAndName_.lower_bound(prefix);
  return it != bySheetAndName_.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

void SpriteLibrary::DropBareNamesOf(const Sprite* sprite) {
  for (auto it = byName_.begin(); it != byName_.end();) {
    it = it->second == sprite ? byName_.erase(it) : std::next(it);
  }
}

void SpriteLibrary::RemoveSheet(std::string_view sheet) {
  const std::string prefix = std::string(sheet) + "/";
  auto it = bySheetAndName_.lower_bound(prefix);
  while (it != bySheetAndName_.end() && it->first.compare(0, prefix.size(), prefix) == 0) {
    // Only the sheet's own sprites: "Stages/a/x" is not a sprite of "Stages".
    if (it->first.find('/', prefix.size()) != std::string::npos) {
      ++it;
      continue;
    }
    // Goes before the erase, which destroys the sprite the bare names are matched against. An
    // older sprite that shared the bare name does not get it back.
    DropBareNamesOf(it->second.get());
    it = bySheetAndName_.erase(it);
  }
}

void SpriteLibrary::Remove(std::string_view fullName) {
  auto it = bySheetAndName_.find(fullName);
  if (it == bySheetAndName_.end()) return;
  DropBareNamesOf(it->second.get());
  bySheetAndName_.erase(it);
}

void SpriteLibrary::Clear() {
  // The miss handler stays set, so later lookups can fill the library again.
  bySheetAndName_.clear();
  byName_.clear();
}

}  // namespace engine
