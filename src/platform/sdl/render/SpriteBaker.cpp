#include "platform/sdl/render/SpriteBaker.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/render/RecipeError.h"
#include "engine/render/RecipeHash.h"
#include "engine/render/RecipeJson.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/render/RecipeRasterizer.h"
#include "platform/sdl/render/ShelfPacker.h"

namespace sdlbackend {
namespace {

struct Part {
  std::string name;
  const engine::SpriteRecipe* recipe;
  RgbaImage image;
};

// Packs the rasterised parts into pages and uploads them. Throws RecipeError on failure.
BakedSheet Upload(std::vector<Part>& parts, engine::RenderDevice& device) {
  std::vector<engine::IntSize> sizes;
  sizes.reserve(parts.size());
  for (const Part& part : parts)
    sizes.push_back({part.image.width, part.image.height});
  const std::optional<PackResult> packed = PackShelves(sizes, kAtlasPadding, kMaxAtlasSide);
  if (!packed) {
    throw engine::RecipeError("parts", fmt::format("a part does not fit a {0}x{0} atlas", kMaxAtlasSide));
  }

  std::vector<RgbaImage> pages;
  for (const engine::IntSize& size : packed->pages)
    pages.push_back(RgbaImage::Blank(size.width, size.height));
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PackedRect& placed = packed->placements[i];
    pages[static_cast<std::size_t>(placed.page)].Blit(parts[i].image, placed.rect.x, placed.rect.y);
  }

  BakedSheet baked;
  for (const RgbaImage& page : pages) {
    const engine::TextureId texture = device.CreateTexture(page.width, page.height, page.pixels.data());
    if (texture == engine::kNoTexture) {
      for (engine::TextureId made : baked.textures)
        device.DestroyTexture(made);
      throw engine::RecipeError("parts",
                                fmt::format("the device refused a {}x{} atlas", page.width, page.height));
    }
    baked.textures.push_back(texture);
    baked.pageSizes.push_back({page.width, page.height});
  }
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const PackedRect& placed = packed->placements[i];
    const engine::IntSize page = packed->pages[static_cast<std::size_t>(placed.page)];
    const auto pw = static_cast<float>(page.width);
    const auto ph = static_cast<float>(page.height);
    engine::Sprite sprite;
    sprite.texture = baked.textures[static_cast<std::size_t>(placed.page)];
    sprite.uv = {static_cast<float>(placed.rect.x) / pw, static_cast<float>(placed.rect.y) / ph,
                 static_cast<float>(placed.rect.w) / pw, static_cast<float>(placed.rect.h) / ph};
    sprite.pixelSize = {static_cast<float>(placed.rect.w), static_cast<float>(placed.rect.h)};
    sprite.pivot = parts[i].recipe->pivot;
    sprite.pixelsPerUnit = parts[i].recipe->pixelsPerUnit;
    sprite.name = parts[i].name;
    baked.sprites.push_back(std::move(sprite));
  }
  return baked;
}

// False when the device no longer holds the bake's textures (a device destroyed without Release,
// and maybe a new one at the same address).
bool StillOnDevice(const BakedSheet& baked, const engine::RenderDevice& device) {
  for (std::size_t i = 0; i < baked.textures.size(); ++i) {
    if (device.TextureSize(baked.textures[i]) != baked.pageSizes[i]) return false;
  }
  return true;
}

}  // namespace

const BakedSheet* SpriteBaker::Register(const BakedSheet& baked, std::string_view sheetName) {
  for (const engine::Sprite& sprite : baked.sprites)
    engine::SpriteLibrary::I().Add(sheetName, sprite);
  return &baked;
}

const BakedSheet& SpriteBaker::BakeOrThrow(const engine::SpriteSheetRecipe& sheet,
                                           const engine::Palette& palette, engine::RenderDevice& device) {
  const Key key{engine::Hash(sheet, palette), &device};
  if (auto it = cache_.find(key); it != cache_.end()) {
    if (StillOnDevice(it->second, device)) return it->second;
    cache_.erase(it);
  }
  if (sheet.parts.empty()) throw engine::RecipeError("parts", "the sheet has no parts");
  std::vector<Part> parts;
  parts.reserve(sheet.parts.size());
  for (std::size_t i = 0; i < sheet.parts.size(); ++i) {
    const engine::SpriteSheetPart& part = sheet.parts[i];
    try {
      parts.push_back({part.name, &part.recipe, RasterizeRecipe(part.recipe, palette)});
    } catch (const engine::RecipeError& error) {
      const std::string prefix = engine::recipe_json::Child(engine::recipe_json::Item("parts", i), "recipe");
      throw engine::RecipeError(engine::recipe_json::Child(prefix, error.KeyPath()), error.Problem());
    }
  }
  return cache_.emplace(key, Upload(parts, device)).first->second;
}

const BakedSheet* SpriteBaker::BakeSheet(const engine::SpriteSheetRecipe& sheet,
                                         const engine::Palette& palette, std::string_view sheetName,
                                         engine::RenderDevice& device) {
  try {
    return Register(BakeOrThrow(sheet, palette, device), sheetName);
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
    try {
      return Register(BakeOrThrow(sheet, palette, device), sheetName);
    } catch (const engine::RecipeError& error) {
      throw error.InFile(file.string());
    }
  } catch (const engine::RecipeError& error) {
    engine::Log::Error("Bake sheet '{}': {}", sheetName, error.what());
    return nullptr;
  }
}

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
      parts.push_back({std::string(name), &recipe, RasterizeRecipe(recipe, palette)});
      it = cache_.emplace(key, Upload(parts, device)).first;
    } catch (const engine::RecipeError& error) {
      engine::Log::Error("Bake sprite '{}/{}': {}", sheetName, name, error.what());
      return std::nullopt;
    }
  }
  engine::Sprite sprite = it->second.sprites.front();
  sprite.name = std::string(name);
  return *engine::SpriteLibrary::I().Add(sheetName, std::move(sprite));
}

void SpriteBaker::Release(engine::RenderDevice& device) {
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
