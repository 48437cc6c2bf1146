#pragma once
// Stable content hashes of recipes for bake caches: the same recipe and palette give the same
// value in every run and on every machine; any change to what would be drawn changes it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/render/Palette.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteSheetRecipe.h"

namespace engine {

inline constexpr std::uint64_t kFnv1aOffset = 14695981039346656037ull;
inline constexpr std::uint64_t kFnv1aPrime = 1099511628211ull;

// 64-bit FNV-1a of `bytes`, continuing from `seed`.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t seed = kFnv1aOffset);

// Text form of everything the recipe draws, with palette slots replaced by the palette's colours
// (a slot the palette lacks appears as "@name?"). Shape names do not appear: they draw nothing.
std::string CanonicalRecipeText(const SpriteRecipe& recipe, const Palette& palette);

// Fnv1a64 of CanonicalRecipeText. Slots the recipe does not use do not affect it.
std::uint64_t Hash(const SpriteRecipe& recipe, const Palette& palette);
// Combines the part names and part hashes in order.
std::uint64_t Hash(const SpriteSheetRecipe& sheet, const Palette& palette);

}  // namespace engine
