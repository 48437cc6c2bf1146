#pragma once
// Where the game's 16:9 picture sits inside a window of any shape, and how pointer positions reported
// by the window map into that picture. Pure functions: no SDL calls, so they are easy to test.

#include "engine/core/Math.h"
#include "engine/render/RenderTypes.h"

namespace sdlbackend {

// The game's aspect ratio, width:height.
inline constexpr int kAspectWidth = 16;
inline constexpr int kAspectHeight = 9;

// The largest 16:9 rectangle centred in an output of width x height pixels: bars left and right when the
// output is wider, above and below when it is taller. Sizes are rounded to the nearest pixel; a
// non-positive size gives an empty rectangle at the origin.
engine::IntRect LetterboxViewport(int width, int height);

// Converts positions from window coordinates (the units of mouse events, which differ from output pixels
// on high-density displays) to pixels inside the letterboxed viewport, origin at its top-left corner.
// Points in the bars map outside 0..viewport size; they are not clamped.
struct PointerMapping {
  engine::IntSize windowSize{1280, 720};      // window coordinates
  engine::IntSize outputSize{1280, 720};      // renderer output pixels
  engine::IntRect viewport{0, 0, 1280, 720};  // output pixels

  // The mapping for a window of `window` coordinates whose renderer has `output` pixels.
  static PointerMapping ForWindow(engine::IntSize window, engine::IntSize output);

  // A position in window coordinates → viewport pixels. A zero window size leaves the scale at 1.
  engine::Vector2 FromWindow(float x, float y) const;
  // A position normalised to the window (0..1 on both axes, as touch events give it) → viewport pixels.
  engine::Vector2 FromNormalized(float x, float y) const;
};

}  // namespace sdlbackend
