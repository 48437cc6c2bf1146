#pragma once
// The sprite sheets the game draws with, listed in the manifest "Art/Sheets":
//   {"sheets": [{"name": "Fighters/ember", "recipe": "Art/Fighters/puppet_body",
//                "palette": "Art/Palettes/ember",
//                "avatar": {"name": "avatar_ember", "frame": "Art/Fighters/portrait_frame",
//                           "layers": [{"part": "head", "at": [0, 0]}, ...]}}]}
// An avatar is a portrait composed of the sheet's parts in its palette (ComposedPicture.h). It is
// made on its own, as "Avatars/<name>", so portraits never need their whole sheet baked.
// Ensure(name) makes a sheet's sprites (or a portrait) available in the SpriteLibrary once: through
// the installed baker (the desktop backend rasterises with Cairo) or, headless, as texture-less
// sprites of the right sizes and pivots so layout and game logic behave the same.
// Made on demand (SetOnDemand): a scene names the sheets it knows it needs up front, anything else
// is made the first time the library is asked for one of its sprites, and a scene's sheets go with
// it (SceneUnloaded, then SceneLoaded) unless the next scene uses them again.

#include <functional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Palette.h"
#include "engine/render/SpriteSheetRecipe.h"
#include "engine/resources/Json.h"

namespace engine {

class SpriteSheets {
 public:
  using Baker =
      std::function<bool(const SpriteSheetRecipe& sheet, const Palette& palette, const std::string& name)>;
  // Frees what the baker made for the sheet `name` (its textures).
  using Releaser = std::function<void(const std::string& name)>;

  // Installs the baker (null restores the texture-less one) and forgets what was made before.
  static void SetBaker(Baker baker);
  static void SetReleaser(Releaser releaser);
  // Forgets what was made (the library is left alone), keeping the baker.
  static void Forget();
  // Makes the sheet's sprites, or the portrait "Avatars/<name>", available; false (logged once)
  // for an unknown or broken one.
  static bool Ensure(std::string_view name);
  // Ensures each named sheet; returns how many worked.
  static int EnsureList(std::span<const std::string> names);
  // Ensures every sheet and portrait of the manifest whose name starts with `prefix` ("" = all;
  // "Avatars" = the portraits); returns how many worked.
  static int EnsureAll(std::string_view prefix = {});
  // Registers texture-less sprites for a sheet (what Ensure does without a baker).
  static void RegisterSized(const SpriteSheetRecipe& sheet, const std::string& name);
  // True when the manifest lists a sheet, or a portrait "Avatars/<name>", of that name.
  static bool Listed(std::string_view name);
  // The sprite (and the name to ensure) of the portrait called `avatar`: "Avatars/<avatar>".
  static std::string AvatarSprite(std::string_view avatar);
  // Adds to `out` every listed sheet a string in `json` names, as "<sheet>" or "<sheet>/<part>".
  static void CollectNamedIn(const Json& json, std::set<std::string>& out);

  // Ensures the sheets and keeps them through the next scene change: what the coming scene is
  // known to need, made before it is built.
  static int EnsureForNextScene(std::span<const std::string> names);
  // On: a library miss on "<sheet>/<part>" ensures the listed sheet, one on "Avatars/<avatar>" the
  // portrait alone.
  static void SetOnDemand(bool on);
  // The scene went: its sheets leave the library (their bakes kept until SceneLoaded), except those
  // ensured for the next scene.
  static void SceneUnloaded();
  // The next scene is built: the bakes it did not ensure again are released.
  static void SceneLoaded();
  // Sheets whose sprites are in the library now, and how many bakes ran since SetBaker.
  static const std::set<std::string, std::less<>>& Made();
  static int BakeCount();

  static void Reset();
};

}  // namespace engine
