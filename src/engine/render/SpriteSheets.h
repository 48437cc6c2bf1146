#pragma once
// The sprite sheets the game draws with, listed in the manifest "Art/Sheets"
// ({"sheets": [{"name": "Fighters/ember", "recipe": "Art/Fighters/puppet_body", "palette": "Art/Palettes/ember",
//               "avatar": {"name": "avatar_ember", "part": "head"}}]}); an avatar entry also lists that
// part as "Avatars/<name>".
// Ensure(name) makes a sheet's sprites available in the SpriteLibrary once: through the installed
// baker (the desktop backend rasterises with Cairo) or, headless, as texture-less sprites of the
// right sizes and pivots so layout and game logic behave the same.

#include <functional>
#include <set>
#include <string>
#include <string_view>

#include "engine/render/Palette.h"
#include "engine/render/SpriteSheetRecipe.h"

namespace engine {

class SpriteSheets {
 public:
  using Baker = std::function<bool(const SpriteSheetRecipe& sheet, const Palette& palette, const std::string& name)>;

  // Installs the baker (null restores the texture-less one) and forgets what was made before.
  static void SetBaker(Baker baker);
  // Makes the sheet's sprites available; false (logged once) for an unknown or broken sheet.
  static bool Ensure(std::string_view name);
  // Ensures every sheet of the manifest whose name starts with `prefix` ("" = all); returns how many worked.
  static int EnsureAll(std::string_view prefix = {});
  // Registers texture-less sprites for a sheet (what Ensure does without a baker).
  static void RegisterSized(const SpriteSheetRecipe& sheet, const std::string& name);
  static void Reset();
};

}  // namespace engine
