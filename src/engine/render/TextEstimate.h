#pragma once
// Deterministic text metrics for headless runs: every character is as wide as a fixed fraction of
// the font size. Lets UI layout be tested without a font file.

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/RenderTypes.h"

namespace engine {

inline constexpr float kEstimateCharWidth = 0.55f;      // x font size, per code point
inline constexpr float kEstimateBoldCharWidth = 0.60f;  // bold glyphs run wider
inline constexpr float kEstimateLineHeight = 1.2f;      // x font size, per line

// Width in pixels of one line (no line breaks inside).
float EstimateLineWidth(const FontRequest& font, std::string_view line);

// Splits text into the lines it would be drawn as: at every '\n' and, when wrapWidth > 0, between
// words so each line fits; a word wider than wrapWidth is split between characters. Spaces at a
// wrap point are dropped. Empty text gives no lines; an empty line between two '\n' is kept.
std::vector<std::string> EstimateTextLines(const FontRequest& font, std::string_view utf8, float wrapWidth);

// Width of the widest line and height of all lines, in pixels.
Vector2 EstimateTextSize(const FontRequest& font, std::string_view utf8, float wrapWidth);

}  // namespace engine
