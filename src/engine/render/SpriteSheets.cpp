/*
 * Makes sprite sheets and portraits available by name, each at most once while it stays in use. A
 * name leads to its entry in the manifest, then to a recipe and palette, which go to the baker or,
 * with none set, become sprites that have sizes only. One shared state records what is made,
 * failed, idle or kept. At a scene change the order matters: ensure the next scene's names, call
 * SceneUnloaded, ensure whatever else is needed, then call SceneLoaded to release the rest.
 */
#include "engine/render/SpriteSheets.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/ComposedPicture.h"
#include "engine/render/RecipeError.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/resources/Resources.h"

namespace engine {
namespace {

constexpr std::string_view kAvatars = "Avatars";
// The one part of the sheet a portrait is baked as, before it moves to "Avatars/<name>".
constexpr std::string_view kPortraitPart = "portrait";

// A name is never in `made` and `idle` at once. The transparent comparator lets a string_view be
// looked up without building a string.
struct State {
  SpriteSheets::Baker baker;
  SpriteSheets::Releaser releaser;
  std::set<std::string, std::less<>> made;
  // Names stay here until Forget, so a broken sheet is logged once and not retried on each
  // request.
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

// Callers index "sheets" on a const object, which is undefined for a missing key, hence the check
// here.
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

// "avatar_ember" for the portrait "Avatars/avatar_ember"; empty for a sheet name.
std::string_view AvatarOf(std::string_view name) {
  // The length test comes first so that the index of the slash is in range. "Avatars/" alone has 8
  // characters and counts as a sheet name. The result is a view into `name` and must not outlive
  // it.
  if (name.size() <= kAvatars.size() + 1 || name.substr(0, kAvatars.size()) != kAvatars ||
      name[kAvatars.size()] != '/') {
    return {};
  }
  return name.substr(kAvatars.size() + 1);
}

// The sheet entry whose portrait is called `avatar`, or null.
const Json* EntryOfAvatar(std::string_view avatar) {
  const Json* manifest = Manifest();
  if (manifest == nullptr) return nullptr;
  for (const Json& entry : (*manifest)["sheets"]) {
    const auto it = entry.find("avatar");
    if (it != entry.end() && it->is_object() && it->value("name", std::string()) == avatar) return &entry;
  }
  return nullptr;
}

// The portrait as a sheet of one part: the frame with the sheet's parts laid in.
SpriteSheetRecipe PortraitSheet(const SpriteSheetRecipe& sheet, const Json& avatar) {
  // A missing "frame" or "layers" makes at() throw; Ensure catches that and records the failure.
  const std::string framePath = avatar.at("frame").get<std::string>();
  const Json* frameJson = Resources::LoadJson(framePath);
  if (frameJson == nullptr) throw RecipeError("avatar.frame", fmt::format("'{}' not loaded", framePath));
  const SpriteRecipe frame = ReadSpriteRecipe(*frameJson, framePath);
  const std::vector<PictureLayer> layers = ReadPictureLayers(avatar.at("layers"), "avatar.layers");
  SpriteSheetRecipe portrait;
  portrait.parts.push_back({std::string(kPortraitPart), ComposePicture(frame, sheet, layers)});
  return portrait;
}

// The baked portrait part becomes "Avatars/<avatar>", the name menus and the HUD ask for.
void ListPortrait(const std::string& unit, std::string_view avatar) {
  SpriteLibrary& library = SpriteLibrary::I();
  const Sprite* baked = library.Find(unit, kPortraitPart);
  if (baked == nullptr) return;
  // Copied before Remove, since `baked` belongs to the library. For unit "Avatars/avatar_ember",
  // the entry "Avatars/avatar_ember/portrait" goes and "avatar_ember" is added under "Avatars".
  Sprite copy = *baked;
  copy.name = std::string(avatar);
  library.Remove(unit + "/" + std::string(kPortraitPart));
  library.Add(kAvatars, std::move(copy));
}

// Portraits share the "Avatars" sheet, so one is removed as a single sprite and leaves its
// neighbours in place.
void DropFromLibrary(const std::string& name) {
  if (AvatarOf(name).empty()) {
    SpriteLibrary::I().RemoveSheet(name);
  } else {
    SpriteLibrary::I().Remove(name);
  }
}

// Walks values at any depth but not object keys. The whole string is tried first, so a portrait
// name matches as it is; otherwise "ember/head" counts as a use of the sheet "ember".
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

// Forgetting makes later requests go through the new baker instead of being answered from `made`.
void SpriteSheets::SetBaker(Baker baker) {
  S().baker = std::move(baker);
  Forget();
}

// Clears the bookkeeping only: sprites stay in the library and the releaser is not called.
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

// Gives layout code names, sizes and pivots without a bake; texture and uv keep their defaults.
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
  // Records and logs the failure, then returns false so that each exit can simply return it.
  auto fail = [&](const std::string& why) {
    Log::Error("sprite sheet '{}': {}", key, why);
    s.failed.insert(key);
    return false;
  };
  const std::string_view avatar = AvatarOf(name);
  const Json* entry = avatar.empty() ? FindEntry(name) : EntryOfAvatar(avatar);
  if (entry == nullptr) return fail("not listed in Art/Sheets");
  // Missing keys and bad recipes throw, and the catch below turns them into an ordinary failure
  // for the caller.
  try {
    const Json* recipeJson = Resources::LoadJson(entry->at("recipe").get<std::string>());
    if (recipeJson == nullptr) return fail("recipe not loaded");
    SpriteSheetRecipe sheet = ReadSpriteSheetRecipe(*recipeJson);
    // A portrait is a bake of its own, so a menu of portraits never bakes whole puppets.
    if (!avatar.empty()) sheet = PortraitSheet(sheet, entry->at("avatar"));
    Palette palette;
    if (entry->contains("palette")) {
      const Json* paletteJson = Resources::LoadJson((*entry)["palette"].get<std::string>());
      if (paletteJson == nullptr) return fail("palette not loaded");
      palette = paletteJson->get<Palette>();
    }
    // Leaving `idle` keeps SceneLoaded from releasing textures that are in use again. Only a name
    // that was not idle counts as a new bake.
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
  if (!avatar.empty()) ListPortrait(key, avatar);
  s.made.insert(key);
  return true;
}

// Names made earlier count too, so the result equals the list's size when all are available.
int SpriteSheets::EnsureList(std::span<const std::string> names) {
  int ok = 0;
  for (const std::string& name : names)
    ok += Ensure(name) ? 1 : 0;
  return ok;
}

int SpriteSheets::EnsureForNextScene(std::span<const std::string> names) {
  // Marked before ensuring, so even a sheet the current scene already made survives the next
  // SceneUnloaded.
  S().keep.insert(names.begin(), names.end());
  return EnsureList(names);
}

// An empty prefix matches all names. Portraits are listed under their own names, so the prefix
// "Avatars/" picks them without their puppets.
int SpriteSheets::EnsureAll(std::string_view prefix) {
  const Json* manifest = Manifest();
  if (manifest == nullptr) return 0;
  std::vector<std::string> names;
  for (const Json& entry : (*manifest)["sheets"]) {
    names.push_back(entry.value("name", std::string()));
    if (const auto avatar = entry.find("avatar"); avatar != entry.end() && avatar->is_object())
      names.push_back(AvatarSprite(avatar->value("name", std::string())));
  }
  int ok = 0;
  for (const std::string& name : names) {
    if (name.compare(0, prefix.size(), prefix) == 0 && Ensure(name)) ++ok;
  }
  return ok;
}

bool SpriteSheets::Listed(std::string_view name) {
  // An entry without a "name" reads as empty and would otherwise match.
  if (name.empty()) return false;
  const std::string_view avatar = AvatarOf(name);
  return avatar.empty() ? FindEntry(name) != nullptr : EntryOfAvatar(avatar) != nullptr;
}

std::string SpriteSheets::AvatarSprite(std::string_view avatar) {
  return fmt::format("{}/{}", kAvatars, avatar);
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
    // "ember/head" belongs to the sheet "ember", while a portrait is its own owner and keeps its
    // full name.
    const std::string owner(AvatarOf(fullName).empty() ? fullName.substr(0, fullName.rfind('/')) : fullName);
    State& s = S();
    // If the owner is already made, the sprite is simply not part of it, and Ensure would report
    // success with nothing added. Testing Listed first keeps unknown names from being logged and
    // stored as failures.
    if (owner.empty() || s.made.count(owner) != 0 || s.failed.count(owner) != 0 || !Listed(owner))
      return false;
    return Ensure(owner);
  });
}

// Takes sprites out of the library but leaves the releaser uncalled, so the coming scene can still
// claim the same textures.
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

// Call once the new scene has ensured its sheets, as whatever is still idle is released here.
// Clearing `keep` limits its protection to one scene change.
void SpriteSheets::SceneLoaded() {
  State& s = S();
  for (const std::string& name : s.idle) {
    if (s.releaser) s.releaser(name);
  }
  s.idle.clear();
  s.keep.clear();
}

// This is the live set: Ensure and SceneUnloaded change it, so copy it before calling them in a
// loop over it.
const std::set<std::string, std::less<>>& SpriteSheets::Made() {
  return S().made;
}

int SpriteSheets::BakeCount() {
  return S().bakes;
}

}  // namespace engine
