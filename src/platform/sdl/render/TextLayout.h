#pragma once
// Breaking text into lines for the SDL text renderer, independent of any font: the caller supplies
// glyph advances and kerning. Measuring and drawing share this layout, so MeasureText always
// matches what DrawText covers.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace sdlbackend {

// Widths of glyphs in output pixels.
class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // How far the pen moves after drawing `codePoint`.
  virtual float Advance(char32_t codePoint) = 0;
  // Extra pen movement between `previous` and `codePoint` (usually 0 or negative).
  virtual float Kerning(char32_t previous, char32_t codePoint) = 0;
};

// One line: the code points [begin, end) of the decoded text and its width in pixels.
struct TextLine {
  std::size_t begin = 0;
  std::size_t end = 0;
  float width = 0;
};

// UTF-8 to code points; malformed bytes become U+FFFD.
std::u32string DecodeUtf8(std::string_view utf8);

// Splits `text` into lines: at every '\n' (a '\r' before it is dropped) and, when wrapWidth > 0,
// between words so no line is wider than wrapWidth; a word wider than that is split between
// characters (at least one per line). Spaces at a wrap point are dropped, spaces inside a line are
// kept. Empty text gives no lines; an empty line between two '\n' is kept.
std::vector<TextLine> LayoutLines(std::u32string_view text, float wrapWidth, TextMetrics& metrics);

// Width of the code points [begin, end): advances plus kerning between neighbours.
float LineWidth(std::u32string_view text, std::size_t begin, std::size_t end, TextMetrics& metrics);

}  // namespace sdlbackend
