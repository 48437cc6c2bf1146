#pragma once
// Bakes vector recipes into textures on a RenderDevice and registers the results as sprites in
// engine::SpriteLibrary. A sheet's parts share one atlas (more pages only when it would exceed
// kMaxAtlasSide); a part whose recipe allows it is packed without its empty border, its sprite's
// size and pivot following the cut. Results are cached by recipe and palette hash, so baking the
// same art twice costs a lookup; with a disk cache folder the packed pages are also kept there, so
// a later run reads them back instead of rasterising.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Palette.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteSheetRecipe.h"

namespace sdlbackend {

// Largest atlas side in pixels; every desktop GPU renderer accepts this much.
inline constexpr int kMaxAtlasSide = 4096;
// Empty pixels kept around every part in an atlas so filtering never bleeds a neighbour in.
inline constexpr int kAtlasPadding = 2;

struct BakedSheet {
  std::vector<engine::TextureId> textures;  // atlas pages, owned by the device they were made on
  std::vector<engine::IntSize> pageSizes;   // same order as textures
  std::vector<engine::Sprite> sprites;      // one per part, in the sheet's part order
};

class SpriteBaker {
 public:
  // Rasterises every part with the palette, packs them, creates the atlas texture(s) on `device`
  // and adds each part to SpriteLibrary::I() under `sheetName` (the part name is the sprite name).
  // A sheet and palette baked before on the same device reuse the cached textures; the sprites are
  // added again (so a cleared library is refilled and a new sheet name works). Returns null and
  // logs an error naming the sheet and the key path ("parts[1].recipe.shapes[0].fill") on failure.
  // The result stays owned by the baker.
  const BakedSheet* BakeSheet(const engine::SpriteSheetRecipe& sheet, const engine::Palette& palette,
                              std::string_view sheetName, engine::RenderDevice& device);
  // Loads the sheet file first; errors name the file.
  const BakedSheet* BakeSheetFile(const std::filesystem::path& file, const engine::Palette& palette,
                                  std::string_view sheetName, engine::RenderDevice& device);
  // One recipe as its own texture, registered as `sheetName`/`name`. Cached like sheets.
  std::optional<engine::Sprite> BakeSprite(const engine::SpriteRecipe& recipe, const engine::Palette& palette,
                                           std::string_view sheetName, std::string_view name,
                                           engine::RenderDevice& device);

  // Keeps baked sheets as files in `folder` (created when first written), named by recipe hash.
  // A file that does not check out is baked again and overwritten. Empty: no disk cache.
  void SetDiskCache(std::filesystem::path folder) { diskFolder_ = std::move(folder); }
  // The file a sheet and palette are cached in (empty without a disk cache).
  std::filesystem::path DiskCacheFile(const engine::SpriteSheetRecipe& sheet,
                                      const engine::Palette& palette) const;
  // Sheets read from the disk cache and sheets rasterised, since construction.
  int DiskHits() const { return diskHits_; }
  int Rasterised() const { return rasterised_; }

  // Destroys the textures of the sheet last baked as `sheetName` on `device`, unless another name
  // still uses the same bake. The caller drops the sprites.
  void ReleaseSheet(std::string_view sheetName, engine::RenderDevice& device);

  // Destroys the cached textures made on `device` and forgets them. Call before the device goes
  // away if the baker outlives it (a bake whose textures the device lost is redone anyway).
  void Release(engine::RenderDevice& device);
  // Number of cached bakes (sheets and single sprites).
  std::size_t CachedCount() const { return cache_.size(); }

 private:
  using Key = std::pair<std::uint64_t, const engine::RenderDevice*>;

  // The cached or newly made bake; throws engine::RecipeError.
  const BakedSheet& BakeOrThrow(const engine::SpriteSheetRecipe& sheet, const engine::Palette& palette,
                                engine::RenderDevice& device, Key& key);
  const BakedSheet* Register(const BakedSheet& baked, std::string_view sheetName, const Key& key);

  std::map<Key, BakedSheet> cache_;
  std::map<std::string, Key, std::less<>> named_;  // sheet name -> its bake
  std::filesystem::path diskFolder_;
  int diskHits_ = 0;
  int rasterised_ = 0;
};

}  // namespace sdlbackend
