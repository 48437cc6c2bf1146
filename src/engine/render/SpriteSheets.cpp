#include "engine/render/SpriteSheets.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

struct State {
  SpriteSheets::Baker baker;
  std::set<std::string, std::less<>> made;
  std::set<std::string, std::less<>> failed;
};
State& S() {
  static State state;
  return state;
}

const Json* FindEntry(std::string_view name) {
  const Json* manifest = Resources::LoadJson("Art/Sheets");
  if (manifest == nullptr || !manifest->contains("sheets")) return nullptr;
  for (const Json& entry : (*manifest)["sheets"]) {
    if (entry.value("name", std::string()) == name) return &entry;
  }
  return nullptr;
}

}  // namespace

void SpriteSheets::SetBaker(Baker baker) {
  S().baker = std::move(baker);
  S().made.clear();
  S().failed.clear();
}

void SpriteSheets::Reset() { SetBaker(nullptr); }

void SpriteSheets::RegisterSized(const SpriteSheetRecipe& sheet, const std::string& name) {
  for (const SpriteSheetPart& part : sheet.parts) {
    Sprite sprite;
    sprite.name = part.name;
    sprite.pixelSize = {static_cast<float>(part.recipe.canvas.width), static_cast<float>(part.recipe.canvas.height)};
    sprite.pivot = part.recipe.pivot;
    sprite.pixelsPerUnit = part.recipe.pixelsPerUnit;
    SpriteLibrary::I().Add(name, std::move(sprite));
  }
}

bool SpriteSheets::Ensure(std::string_view name) {
  State& s = S();
  if (s.made.count(name) != 0) return true;
  if (s.failed.count(name) != 0) return false;
  const std::string key(name);
  auto fail = [&](const std::string& why) {
    Log::Error("sprite sheet '{}': {}", key, why);
    s.failed.insert(key);
    return false;
  };
  const Json* entry = FindEntry(name);
  if (entry == nullptr) return fail("not listed in Art/Sheets");
  try {
    const Json* recipeJson = Resources::LoadJson(entry->at("recipe").get<std::string>());
    if (recipeJson == nullptr) return fail("recipe not loaded");
    SpriteSheetRecipe sheet = ReadSpriteSheetRecipe(*recipeJson);
    Palette palette;
    if (entry->contains("palette")) {
      const Json* paletteJson = Resources::LoadJson((*entry)["palette"].get<std::string>());
      if (paletteJson == nullptr) return fail("palette not loaded");
      palette = paletteJson->get<Palette>();
    }
    if (s.baker) {
      if (!s.baker(sheet, palette, key)) return fail("baking failed");
    } else {
      RegisterSized(sheet, key);
    }
  } catch (const std::exception& e) {
    return fail(e.what());
  }
  // A portrait for menus and the HUD: one part of the sheet, also listed in the "Avatars" sheet.
  if (const auto avatar = entry->find("avatar"); avatar != entry->end()) {
    const std::string part = avatar->value("part", std::string("head"));
    if (const Sprite* source = SpriteLibrary::I().Find(key, part)) {
      Sprite copy = *source;
      copy.name = avatar->value("name", key);
      SpriteLibrary::I().Add("Avatars", std::move(copy));
    } else {
      Log::Error("sprite sheet '{}': avatar part '{}' is not in the sheet", key, part);
    }
  }
  s.made.insert(key);
  return true;
}

int SpriteSheets::EnsureAll(std::string_view prefix) {
  const Json* manifest = Resources::LoadJson("Art/Sheets");
  if (manifest == nullptr || !manifest->contains("sheets")) return 0;
  int ok = 0;
  for (const Json& entry : (*manifest)["sheets"]) {
    const std::string name = entry.value("name", std::string());
    if (name.compare(0, prefix.size(), prefix) == 0 && Ensure(name)) ++ok;
  }
  return ok;
}

}  // namespace engine
