#pragma once
// Turns a vector recipe into pixels with Cairo: anti-aliased fills, gradients, strokes with joins
// and caps, whole-shape opacity, shape transforms and the one step of cel shading.

#include "engine/render/Palette.h"
#include "engine/render/SpriteRecipe.h"
#include "platform/sdl/render/RgbaImage.h"

namespace sdlbackend {

// Draws the recipe on a transparent canvas of its size with the palette's colours. Fully
// transparent pixels take the colour of their painted neighbours so filtered edges do not darken.
// Throws engine::RecipeError naming the key path when the palette lacks a slot the recipe uses, or
// "canvas" when Cairo cannot make a canvas that large.
RgbaImage RasterizeRecipe(const engine::SpriteRecipe& recipe, const engine::Palette& palette);

// Cairo's premultiplied native-endian ARGB32 rows (stride in bytes) to straight RGBA.
RgbaImage FromPremultipliedArgb(const unsigned char* data, int width, int height, int stride);

// Gives every fully transparent pixel the average colour of its painted neighbours (alpha stays 0).
void BleedEdgeColors(RgbaImage& image);

}  // namespace sdlbackend
