/*
 * Turns sprite recipes into atlas textures on a render device and enters the resulting sprites in
 * the SpriteLibrary. A bake is looked up by recipe hash and device in memory, then, for whole
 * sheets, in a disk file; on a miss the parts are rasterised, trimmed, packed into pages and
 * uploaded. Recipes, names, placements and kept regions travel as parallel lists, so index i must
 * mean the same part in all of them. Failures move as RecipeError up to the public bake calls,
 * which log them and return an empty result. Textures belong to the cache entry until ReleaseSheet
 * or Release destroys them.
 */
#include "platform/sdl/render/SpriteBaker.h"

#include <fmt/format.h>

#include <cstring>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/RecipeError.h"
#include "engine/render/RecipeHash.h"
#include "engine/render/RecipeJson.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/render/RecipeRasterizer.h"
#include "platform/sdl/render/ShelfPacker.h"
#include "platform/sdl/render/SpriteTrimmer.h"

namespace sdlbackend {
namespace {

struct Part {
  std::string name;
  // Not owned: points into the caller's recipe, which must stay alive until Upload has read its
  // pivot and scale.
  const engine::SpriteRecipe* recipe;
  RgbaImage image;       // what is kept of the canvas
  engine::IntRect kept;  // where that sits on the canvas
};

// Rasterises a recipe and cuts off the border its trim allows.
Part MakePart(std::string name, const engine::SpriteRecipe& recipe, const engine::Palette& palette) {
  RgbaImage canvas = RasterizeRecipe(recipe, palette);
  const engine::IntRect kept = KeptRegion(canvas, recipe.trim);
  return {std::move(name), &recipe, Crop(canvas, kept), kept};
}

// Atlas pages and where each part sits on them, in the sheet's part order.
struct Packed {
  // Pages read from a cache file carry a width and height but an empty pixel buffer, so readers
  // must go through `pixels` below.
  std::vector<RgbaImage> pages;             // sizes; the pixels too when packed here
  // Borrowed pointers. Moving a Packed keeps them good because the page buffers move along, but a
  // copy would still point into the original's pages, and a file's bytes must outlive the Packed
  // made from them.
  std::vector<const std::uint8_t*> pixels;  // each page's RGBA, in `pages` or in a cache file's bytes
  std::vector<PackedRect> placements;
  std::vector<engine::IntRect> kept;  // each part's region of its canvas; same size as its placement
};

// Packs the rasterised parts into pages. Throws RecipeError on failure.
Packed Pack(const std::vector<Part>& parts) {
  std::vector<engine::IntSize> sizes;
  sizes.reserve(parts.size());
  // Sizes go in part order, and the placements are read back by the same index; reordering either
  // would put images in the wrong rectangles.
  for (const Part& part : parts)
    sizes.push_back({part.image.width, part.image.height});
  std::optional<PackResult> packed = PackShelves(sizes, kAtlasPadding, kMaxAtlasSide);
  if (!packed) {
    throw engine::RecipeError("parts", fmt::format("a part does not fit a {0}x{0} atlas", kMaxAtlasSide));
  }
  Packed out;
  for (const engine::IntSize& size : packed->pages)
    out.pages.push_back(RgbaImage::Blank(size.width, size.height));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PackedRect& placed = packed->placements[i];
    out.pages[static_cast<std::size_t>(placed.page)].Blit(parts[i].image, placed.rect.x, placed.rect.y);
  }
  // Taken once all pages are added and filled, so `pixels` lines up with `pages` index for index.
  for (const RgbaImage& page : out.pages)
    out.pixels.push_back(page.pixels.data());
  out.placements = std::move(packed->placements);
  for (const Part& part : parts)
    out.kept.push_back(part.kept);
  return out;
}

// Uploads the pages and makes one sprite per part. Throws RecipeError on failure.
BakedSheet Upload(const Packed& packed, const std::vector<const engine::SpriteRecipe*>& recipes,
                  const std::vector<std::string>& names, engine::RenderDevice& device) {
  BakedSheet baked;
  for (std::size_t i = 0; i < packed.pages.size(); ++i) {
    const RgbaImage& page = packed.pages[i];
    const engine::TextureId texture = device.CreateTexture(page.width, page.height, packed.pixels[i]);
    // A refused page undoes the whole upload: the textures made so far are destroyed before the
    // throw, since `baked` is about to be lost and nothing else holds their ids.
    if (texture == engine::kNoTexture) {
      for (engine::TextureId made : baked.textures)
        device.DestroyTexture(made);
      throw engine::RecipeError("parts",
                                fmt::format("the device refused a {}x{} atlas", page.width, page.height));
    }
    baked.textures.push_back(texture);
    baked.pageSizes.push_back({page.width, page.height});
  }
  for (std::size_t i = 0; i < recipes.size(); ++i) {
    const PackedRect& placed = packed.placements[i];
    const engine::IntSize page = baked.pageSizes[static_cast<std::size_t>(placed.page)];
    const auto pw = static_cast<float>(page.width);
    const auto ph = static_cast<float>(page.height);
    engine::Sprite sprite;
    sprite.texture = baked.textures[static_cast<std::size_t>(placed.page)];
    // Texture coordinates are fractions of the page. A 32x16 part at (64, 32) on a 256x128 page
    // gets x 0.25, y 0.25, width 0.125 and height 0.125.
    sprite.uv = {static_cast<float>(placed.rect.x) / pw, static_cast<float>(placed.rect.y) / ph,
                 static_cast<float>(placed.rect.w) / pw, static_cast<float>(placed.rect.h) / ph};
    sprite.pixelSize = {static_cast<float>(placed.rect.w), static_cast<float>(placed.rect.h)};
    // The recipe's pivot refers to the whole canvas while the sprite shows just the kept region,
    // so it is converted using where that region starts and how large it is.
    sprite.pivot = TrimmedPivot(recipes[i]->pivot, recipes[i]->canvas, packed.kept[i]);
    sprite.pixelsPerUnit = recipes[i]->pixelsPerUnit;
    sprite.name = names[i];
    baked.sprites.push_back(std::move(sprite));
  }
  return baked;
}

// Packs and uploads in one go for BakeSprite, which has no disk file. The temporary from Pack
// lives until the inner Upload returns, long enough for its pixel pointers.
BakedSheet Upload(std::vector<Part>& parts, engine::RenderDevice& device) {
  std::vector<const engine::SpriteRecipe*> recipes;
  std::vector<std::string> names;
  for (const Part& part : parts) {
    recipes.push_back(part.recipe);
    names.push_back(part.name);
  }
  return Upload(Pack(parts), recipes, names, device);
}

// The disk cache file: a header, the page sizes, the part rectangles (page, place on it, where the
// kept region starts on the canvas), the pages' RGBA pixels and a checksum of everything before it.
// Native byte order: the cache never leaves the machine.
constexpr char kFileMagic[8] = {'V', 'D', 'S', 'H', 'E', 'E', 'T', '2'};
// Magic, 8-byte key, page count and part count: 24 bytes. With one 64x32 page and two parts the
// file is 24 + 8 + 56 + 8192 + 8 = 8288 bytes, the last 8 being the checksum.
constexpr std::size_t kHeaderBytes = sizeof(kFileMagic) + 8 + 4 + 4;
constexpr std::size_t kPageBytes = 2 * 4;
// Seven 32-bit values: page, x, y, width, height, then the kept region's x and y. Its size is left
// out because it equals the placement's.
constexpr std::size_t kPartBytes = 7 * 4;

// FNV-1a over 8-byte words: the files are megabytes and only need catching damage.
std::uint64_t Checksum(std::string_view bytes) {
  std::uint64_t hash = engine::kFnv1aOffset;
  std::size_t i = 0;
  // Whole words first, then the tail byte by byte from the running hash: 20 bytes make two words
  // and a 4-byte tail. The memcpy avoids reading a word through a misaligned pointer.
  for (; i + 8 <= bytes.size(); i += 8) {
    std::uint64_t word;
    std::memcpy(&word, bytes.data() + i, 8);
    hash = (hash ^ word) * engine::kFnv1aPrime;
  }
  return engine::Fnv1a64(bytes.substr(i), hash);
}

// Appends the value's raw bytes, so the width of T is part of the file format; callers name T
// explicitly to keep it fixed.
template <typename T>
void Put(std::string& out, T value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// Reads a T at `at` and moves `at` past it. There is no bounds check here: the caller must already
// know that enough bytes remain.
template <typename T>
T Get(std::string_view bytes, std::size_t& at) {
  T value;
  std::memcpy(&value, bytes.data() + at, sizeof(T));
  at += sizeof(T);
  return value;
}

// Writes the layout that Deserialise reads. The order and width of the fields must change in both
// together, along with the size constants above.
std::string Serialise(const Packed& packed, std::uint64_t key) {
  // Counts from the page's dimensions, not its pixel buffer, because the pixels are reached
  // through `packed.pixels`.
  const auto bytesOf = [](const RgbaImage& page) {
    return static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4;
  };
  std::size_t pixelBytes = 0;
  for (const RgbaImage& page : packed.pages)
    pixelBytes += bytesOf(page);
  std::string out;
  out.reserve(kHeaderBytes + packed.pages.size() * kPageBytes + packed.placements.size() * kPartBytes +
              pixelBytes + 8);
  out.append(kFileMagic, sizeof(kFileMagic));
  Put<std::uint64_t>(out, key);
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(packed.pages.size()));
  Put<std::uint32_t>(out, static_cast<std::uint32_t>(packed.placements.size()));
  for (const RgbaImage& page : packed.pages) {
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(page.width));
    Put<std::uint32_t>(out, static_cast<std::uint32_t>(page.height));
  }
  for (std::size_t i = 0; i < packed.placements.size(); ++i) {
    const PackedRect& placed = packed.placements[i];
    Put<std::int32_t>(out, placed.page);
    Put<std::int32_t>(out, placed.rect.x);
    Put<std::int32_t>(out, placed.rect.y);
    Put<std::int32_t>(out, placed.rect.w);
    Put<std::int32_t>(out, placed.rect.h);
    Put<std::int32_t>(out, packed.kept[i].x);
    Put<std::int32_t>(out, packed.kept[i].y);
  }
  for (std::size_t i = 0; i < packed.pages.size(); ++i)
    out.append(reinterpret_cast<const char*>(packed.pixels[i]), bytesOf(packed.pages[i]));
  // The argument is evaluated before Put appends, so the checksum covers everything written so far
  // and not itself.
  Put<std::uint64_t>(out, Checksum(out));
  return out;
}

// The pages of a cache file, or why it cannot be trusted. `recipes` are the sheet's parts in order.
// The pages' pixels point into `bytes`.
std::optional<Packed> Deserialise(std::string_view bytes, std::uint64_t key,
                                  const std::vector<const engine::SpriteRecipe*>& recipes, std::string& why) {
  const std::size_t partCount = recipes.size();
  // The length is tested first, so the magic comparison and the three header reads below stay
  // within the bytes.
  if (bytes.size() < kHeaderBytes + 8 || std::memcmp(bytes.data(), kFileMagic, sizeof(kFileMagic)) != 0) {
    why = "not a sheet cache file";
    return std::nullopt;
  }
  std::size_t at = sizeof(kFileMagic);
  const auto fileKey = Get<std::uint64_t>(bytes, at);
  const auto pageCount = Get<std::uint32_t>(bytes, at);
  const auto parts = Get<std::uint32_t>(bytes, at);
  // Equal part counts let recipes[i] be indexed below. Capping the pages at the number of parts
  // also keeps a damaged count from inflating the table size computed next.
  if (fileKey != key || parts != partCount || pageCount == 0 || pageCount > parts) {
    why = "made for another recipe";
    return std::nullopt;
  }
  const std::size_t tables = kHeaderBytes + pageCount * kPageBytes + parts * kPartBytes;
  // Covers both tables and the checksum, so the reads in the next two loops need no checks of
  // their own. The pixel size is unknown until the page table has been read.
  if (bytes.size() < tables + 8) {
    why = "truncated";
    return std::nullopt;
  }
  Packed packed;
  std::size_t pixelBytes = 0;
  for (std::uint32_t i = 0; i < pageCount; ++i) {
    const auto w = Get<std::uint32_t>(bytes, at);
    const auto h = Get<std::uint32_t>(bytes, at);
    if (w == 0 || h == 0 || w > kMaxAtlasSide || h > kMaxAtlasSide) {
      why = "bad page size";
      return std::nullopt;
    }
    packed.pages.push_back(RgbaImage{static_cast<int>(w), static_cast<int>(h), {}});
    // Widening w first makes the whole product a size_t instead of a 32-bit multiplication.
    pixelBytes += std::size_t{w} * h * 4;
  }
  for (std::uint32_t i = 0; i < parts; ++i) {
    PackedRect placed;
    placed.page = Get<std::int32_t>(bytes, at);
    // A braced list evaluates left to right, so the four reads take x, y, width and height in file
    // order. Passing them as ordinary function arguments would not guarantee that.
    placed.rect = {Get<std::int32_t>(bytes, at), Get<std::int32_t>(bytes, at), Get<std::int32_t>(bytes, at),
                   Get<std::int32_t>(bytes, at)};
    if (placed.page < 0 || placed.page >= static_cast<int>(pageCount)) {
      why = "bad part page";
      return std::nullopt;
    }
    const RgbaImage& page = packed.pages[static_cast<std::size_t>(placed.page)];
    if (placed.rect.x < 0 || placed.rect.y < 0 || placed.rect.w <= 0 || placed.rect.h <= 0 ||
        placed.rect.x + placed.rect.w > page.width || placed.rect.y + placed.rect.h > page.height) {
      why = "part outside its page";
      return std::nullopt;
    }
    // Trimming cuts without scaling, so the kept region borrows the placement's width and height
    // and the file supplies just its corner.
    const engine::IntRect kept{Get<std::int32_t>(bytes, at), Get<std::int32_t>(bytes, at), placed.rect.w,
                               placed.rect.h};
    const engine::IntSize canvas = recipes[i]->canvas;
    if (kept.x < 0 || kept.y < 0 || kept.x + kept.w > canvas.width || kept.y + kept.h > canvas.height) {
      why = "part outside its canvas";
      return std::nullopt;
    }
    packed.placements.push_back(placed);
    packed.kept.push_back(kept);
  }
  // An exact match, so extra bytes at the end are rejected as well as missing ones. It must come
  // before the checksum, which reads at an offset derived from the page sizes.
  if (bytes.size() != tables + pixelBytes + 8) {
    why = "wrong size";
    return std::nullopt;
  }
  // A separate cursor, because `at` now stands at the first pixel and the loop below continues
  // from there.
  std::size_t sumAt = tables + pixelBytes;
  if (Get<std::uint64_t>(bytes, sumAt) != Checksum(bytes.substr(0, tables + pixelBytes))) {
    why = "bad checksum";
    return std::nullopt;
  }
  // The pages are uploaded straight from the file's bytes: a second copy of a sheet would only
  // raise the start-up peak.
  for (const RgbaImage& page : packed.pages) {
    packed.pixels.push_back(reinterpret_cast<const std::uint8_t*>(bytes.data() + at));
    at += static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4;
  }
  return packed;
}

// The file key: the recipe hash, plus how pages are laid out, so a packing change misses too.
std::uint64_t FileKey(std::uint64_t recipeHash) {
  // The recipe hash is the starting value, so the key depends on both the recipe and the layout
  // text. The margin counts because it affects which region of a canvas is kept.
  return engine::Fnv1a64(
      fmt::format("sheetfile/2 pad={} side={} margin={}", kAtlasPadding, kMaxAtlasSide, kTrimMargin),
      recipeHash);
}

// False when the device no longer holds the bake's textures (a device destroyed without Release,
// and maybe a new one at the same address).
bool StillOnDevice(const BakedSheet& baked, const engine::RenderDevice& device) {
  for (std::size_t i = 0; i < baked.textures.size(); ++i) {
    // Compares the size the device reports for each id with the size uploaded; one mismatch
    // rejects the whole bake.
    if (device.TextureSize(baked.textures[i]) != baked.pageSizes[i]) return false;
  }
  return true;
}

}  // namespace

// Adds the sprites to the library under the sheet name and notes which bake the name stands for,
// which ReleaseSheet needs later. Several names may share one key. `baked` must be the cache entry
// itself, since its address is returned.
const BakedSheet* SpriteBaker::Register(const BakedSheet& baked, std::string_view sheetName, const Key& key) {
  for (const engine::Sprite& sprite : baked.sprites)
    engine::SpriteLibrary::I().Add(sheetName, sprite);
  if (auto it = named_.find(sheetName); it != named_.end()) {
    it->second = key;
  } else {
    named_.emplace(std::string(sheetName), key);
  }
  return &baked;
}

std::filesystem::path SpriteBaker::DiskCacheFile(const engine::SpriteSheetRecipe& sheet,
                                                 const engine::Palette& palette) const {
  // An empty folder switches the disk cache off; BakeOrThrow takes the empty path as the sign to
  // neither read nor write a file.
  if (diskFolder_.empty()) return {};
  // The key is padded to 16 hex digits, so 0x2a gives 000000000000002a.sheet.
  return diskFolder_ / fmt::format("{:016x}.sheet", FileKey(engine::Hash(sheet, palette)));
}

// Tries memory, then disk, then a full bake, and sets `key` for the caller's Register. The
// reference points into `cache_` and ends when that entry is erased. An upload that throws leaves
// no entry behind.
const BakedSheet& SpriteBaker::BakeOrThrow(const engine::SpriteSheetRecipe& sheet,
                                           const engine::Palette& palette, engine::RenderDevice& device,
                                           Key& key) {
  // The device is part of the key because texture ids mean something only to the device that made
  // them.
  key = Key{engine::Hash(sheet, palette), &device};
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (StillOnDevice(it->second, device)) return it->second;
    // The entry is dropped without destroying its textures: the device no longer holds them as
    // uploaded, so the ids are not this bake's to destroy.
    cache_.erase(it);
  }
  if (sheet.parts.empty()) throw engine::RecipeError("parts", "the sheet has no parts");
  std::vector<const engine::SpriteRecipe*> recipes;
  std::vector<std::string> names;
  for (const engine::SpriteSheetPart& part : sheet.parts) {
    recipes.push_back(&part.recipe);
    names.push_back(part.name);
  }
  const std::filesystem::path file = DiskCacheFile(sheet, palette);
  const std::uint64_t fileKey = FileKey(key.first);
  if (!file.empty()) {
    // An unreadable or absent file leads quietly to a bake; one that was read but rejected is
    // logged, then replaced by the write further down.
    if (const std::optional<std::string> bytes = engine::AtomicFile::ReadFile(file)) {
      std::string why;
      if (std::optional<Packed> packed = Deserialise(*bytes, fileKey, recipes, why)) {
        ++diskHits_;
        // Uploaded while `bytes` is still in scope, since the packed pixel pointers lead into it.
        return cache_.emplace(key, Upload(*packed, recipes, names, device)).first->second;
      }
      engine::Log::Warning("sheet cache {}: {}; baking it again", file.string(), why);
    }
  }
  std::vector<Part> parts;
  parts.reserve(sheet.parts.size());
  for (std::size_t i = 0; i < sheet.parts.size(); ++i) {
    const engine::SpriteSheetPart& part = sheet.parts[i];
    try {
      parts.push_back(MakePart(part.name, part.recipe, palette));
    } catch (const engine::RecipeError& error) {
      // The rasteriser names a key within one recipe; the prefix adds which part of the sheet it
      // belongs to, so the log points at the right place.
      const std::string prefix = engine::recipe_json::Child(engine::recipe_json::Item("parts", i), "recipe");
      throw engine::RecipeError(engine::recipe_json::Child(prefix, error.KeyPath()), error.Problem());
    }
  }
  ++rasterised_;
  const Packed packed = Pack(parts);
  parts = {};  // the pages hold them now
  if (!file.empty()) {
    std::error_code ec;
    // The error code keeps this from throwing. If the folder could not be made, the write below
    // fails and reports it.
    std::filesystem::create_directories(diskFolder_, ec);
    std::string error;
    // A cache that cannot be written only costs the next start a bake.
    if (!engine::AtomicFile::WriteAtomically(file, Serialise(packed, fileKey), &error)) {
      engine::Log::Warning("sheet cache: {}", error);
    }
  }
  return cache_.emplace(key, Upload(packed, recipes, names, device)).first->second;
}

const BakedSheet* SpriteBaker::BakeSheet(const engine::SpriteSheetRecipe& sheet,
                                         const engine::Palette& palette, std::string_view sheetName,
                                         engine::RenderDevice& device) {
  try {
    Key key;
    const BakedSheet& baked = BakeOrThrow(sheet, palette, device, key);
    return Register(baked, sheetName, key);
  } catch (const engine::RecipeError& error) {
    engine::Log::Error("Bake sheet '{}': {}", sheetName, error.what());
    return nullptr;
  }
}

const BakedSheet* SpriteBaker::BakeSheetFile(const std::filesystem::path& file,
                                             const engine::Palette& palette, std::string_view sheetName,
                                             engine::RenderDevice& device) {
  try {
    const engine::SpriteSheetRecipe sheet = engine::LoadSpriteSheetRecipeFile(file);
    // The inner try covers the bake alone, because those errors know nothing of the file; its
    // handler adds the path and the outer one logs. Errors from loading go straight to the outer
    // handler.
    try {
      Key key;
      const BakedSheet& baked = BakeOrThrow(sheet, palette, device, key);
      return Register(baked, sheetName, key);
    } catch (const engine::RecipeError& error) {
      throw error.InFile(file.string());
    }
  } catch (const engine::RecipeError& error) {
    engine::Log::Error("Bake sheet '{}': {}", sheetName, error.what());
    return nullptr;
  }
}

// Bakes one recipe onto an atlas of its own and caches it in memory only. It records no entry in
// `named_`, so ReleaseSheet cannot find this bake and its textures stay until Release.
std::optional<engine::Sprite> SpriteBaker::BakeSprite(const engine::SpriteRecipe& recipe,
                                                      const engine::Palette& palette,
                                                      std::string_view sheetName, std::string_view name,
                                                      engine::RenderDevice& device) {
  const Key key{engine::Hash(recipe, palette), &device};
  auto it = cache_.find(key);
  if (it != cache_.end() && !StillOnDevice(it->second, device)) {
    cache_.erase(it);
    it = cache_.end();
  }
  if (it == cache_.end()) {
    try {
      std::vector<Part> parts;
      parts.push_back(MakePart(std::string(name), recipe, palette));
      it = cache_.emplace(key, Upload(parts, device)).first;
    } catch (const engine::RecipeError& error) {
      engine::Log::Error("Bake sprite '{}/{}': {}", sheetName, name, error.what());
      return std::nullopt;
    }
  }
  // A copy is renamed, because the cached sprite keeps the name of the first call: baking the same
  // recipe as "a" and then "b" reuses one texture but adds two library sprites.
  engine::Sprite sprite = it->second.sprites.front();
  sprite.name = std::string(name);
  return *engine::SpriteLibrary::I().Add(sheetName, std::move(sprite));
}

void SpriteBaker::ReleaseSheet(std::string_view sheetName, engine::RenderDevice& device) {
  const auto named = named_.find(sheetName);
  if (named == named_.end() || named->second.second != &device) return;
  // Copied out, because erasing the name destroys the key it holds. The name must go before the
  // loop below, or it would count as another user of its own bake.
  const Key key = named->second;
  named_.erase(named);
  for (const auto& [other, otherKey] : named_) {
    // Another sheet name still uses this bake, so its textures stay; the last name released
    // destroys them.
    if (otherKey == key) return;
  }
  const auto it = cache_.find(key);
  if (it == cache_.end()) return;
  for (engine::TextureId texture : it->second.textures)
    device.DestroyTexture(texture);
  cache_.erase(it);
}

// Forgets the device's names and destroys the textures of each of its cache entries, including
// single sprites that have no name entry. Bakes on other devices are untouched.
void SpriteBaker::Release(engine::RenderDevice& device) {
  for (auto it = named_.begin(); it != named_.end();) {
    it = it->second.second == &device ? named_.erase(it) : std::next(it);
  }
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (it->first.second == &device) {
      for (engine::TextureId texture : it->second.textures)
        device.DestroyTexture(texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace sdlbackend
