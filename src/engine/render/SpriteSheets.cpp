#include "engine/render/SpriteSheets.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kAvatars = "Avatars";

struct State {
  SpriteSheets::Baker baker;
  SpriteSheets::Releaser releaser;
  std::set<std::string, std::less<>> made;
  std::set<std::string, std::less<>> failed;
  // Out of the library since the last scene went; released at the next SceneLoaded unless ensured again.
  std::set<std::string, std::less<>> idle;
  std::set<std::string, std::less<>> keep;  // ensured for the coming scene
  int bakes = 0;
};
State& S() {
  static State state;
  return state;
}

const Json* Manifest() {
  const Json* manifest = Resources::LoadJson("Art/Sheets");
  if (manifest == nullptr || !manifest->contains("sheets")) return nullptr;
  return manifest;
}

const Json* FindEntry(std::string_view name) {
  const Json* manifest = Manifest();
  if (manifest == nullptr) return nullptr;
  for (const Json& entry : (*manifest)["sheets"]) {
    if (entry.value("name", std::string()) == name) return &entry;
  }
  return nullptr;
}

// The sheet whose avatar is called `avatar`, or "".
std::string SheetOfAvatar(std::string_view avatar) {
  const Json* manifest = Manifest();
  if (manifest == nullptr) return {};
  for (const Json& entry : (*manifest)["sheets"]) {
    const auto it = entry.find("avatar");
    if (it == entry.end()) continue;
    const std::string name = entry.value("name", std::string());
    if (it->value("name", name) == avatar) return name;
  }
  return {};
}

void DropFromLibrary(const std::string& name) {
  SpriteLibrary::I().RemoveSheet(name);
  if (const Json* entry = FindEntry(name)) {
    if (const auto avatar = entry->find("avatar"); avatar != entry->end()) {
      SpriteLibrary::I().Remove(std::string(kAvatars) + "/" + avatar->value("name", name));
    }
  }
}

void CollectStrings(const Json& json, std::set<std::string>& out) {
  if (json.is_string()) {
    const std::string& text = json.get_ref<const std::string&>();
    if (SpriteSheets::Listed(text)) {
      out.insert(text);
    } else if (const auto slash = text.rfind('/'); slash != std::string::npos) {
      const std::string sheet = text.substr(0, slash);
      if (SpriteSheets::Listed(sheet)) out.insert(sheet);
    }
  } else if (json.is_structured()) {
    for (const Json& child : json)
      CollectStrings(child, out);
  }
}

}  // namespace

void SpriteSheets::SetBaker(Baker baker) {
  S().baker = std::move(baker);
  Forget();
}

void SpriteSheets::Forget() {
  State& s = S();
  s.made.clear();
  s.failed.clear();
  s.idle.clear();
  s.keep.clear();
  s.bakes = 0;
}

void SpriteSheets::SetReleaser(Releaser releaser) {
  S().releaser = std::move(releaser);
}

void SpriteSheets::Reset() {
  SetBaker(nullptr);
  SetReleaser(nullptr);
  SetOnDemand(false);
}

void SpriteSheets::RegisterSized(const SpriteSheetRecipe& sheet, const std::string& name) {
  for (const SpriteSheetPart& part : sheet.parts) {
    Sprite sprite;
    sprite.name = part.name;
    sprite.pixelSize = {static_cast<float>(part.recipe.canvas.width),
                        static_cast<float>(part.recipe.canvas.height)};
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
      // An idle sheet is still baked: the baker hands the same textures back.
      if (s.idle.erase(key) == 0) ++s.bakes;
      if (!s.baker(sheet, palette, key)) return fail("baking failed");
    } else {
      s.idle.erase(key);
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
      SpriteLibrary::I().Add(kAvatars, std::move(copy));
    } else {
      Log::Error("sprite sheet '{}': avatar part '{}' is not in the sheet", key, part);
    }
  }
  s.made.insert(key);
  return true;
}

int SpriteSheets::EnsureList(std::span<const std::string> names) {
  int ok = 0;
  for (const std::string& name : names)
    ok += Ensure(name) ? 1 : 0;
  return ok;
}

int SpriteSheets::EnsureForNextScene(std::span<const std::string> names) {
  S().keep.insert(names.begin(), names.end());
  return EnsureList(names);
}

int SpriteSheets::EnsureAll(std::string_view prefix) {
  const Json* manifest = Manifest();
  if (manifest == nullptr) return 0;
  int ok = 0;
  for (const Json& entry : (*manifest)["sheets"]) {
    const std::string name = entry.value("name", std::string());
    if (name.compare(0, prefix.size(), prefix) == 0 && Ensure(name)) ++ok;
  }
  return ok;
}

bool SpriteSheets::Listed(std::string_view name) {
  return !name.empty() && FindEntry(name) != nullptr;
}

void SpriteSheets::CollectNamedIn(const Json& json, std::set<std::string>& out) {
  CollectStrings(json, out);
}

void SpriteSheets::SetOnDemand(bool on) {
  if (!on) {
    SpriteLibrary::I().SetMissHandler(nullptr);
    return;
  }
  SpriteLibrary::I().SetMissHandler([](std::string_view fullName) {
    const auto slash = fullName.rfind('/');
    const std::string_view sheet = fullName.substr(0, slash);
    const std::string owner =
        sheet == kAvatars ? SheetOfAvatar(fullName.substr(slash + 1)) : std::string(sheet);
    State& s = S();
    if (owner.empty() || s.made.count(owner) != 0 || s.failed.count(owner) != 0 || !Listed(owner))
      return false;
    return Ensure(owner);
  });
}

void SpriteSheets::SceneUnloaded() {
  State& s = S();
  for (auto it = s.made.begin(); it != s.made.end();) {
    if (s.keep.count(*it) != 0) {
      ++it;
      continue;
    }
    DropFromLibrary(*it);
    s.idle.insert(*it);
    it = s.made.erase(it);
  }
}

void SpriteSheets::SceneLoaded() {
  State& s = S();
  for (const std::string& name : s.idle) {
    if (s.releaser) s.releaser(name);
  }
  s.idle.clear();
  s.keep.clear();
}

const std::set<std::string, std::less<>>& SpriteSheets::Made() {
  return S().made;
}

int SpriteSheets::BakeCount() {
  return S().bakes;
}

}  // namespace engine
