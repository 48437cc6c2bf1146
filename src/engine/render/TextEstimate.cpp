/*
 * Estimates how text wraps and how large it is by counting UTF-8 code points and multiplying by a
 * per-font character width. EstimateTextSize measures the lines from EstimateTextLines, which
 * passes each newline-separated paragraph to WrapParagraph when a positive wrap width is given.
 * Wrapping and measuring both go through EstimateLineWidth, so they agree on how wide a line is.
 */
#include "engine/render/TextEstimate.h"

#include <algorithm>
#include <cstddef>

namespace engine {
namespace {

// Slack so a line that fits exactly is not broken by rounding.
constexpr float kFitSlack = 1e-3f;

bool IsContinuationByte(char c) {
  return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

std::size_t CodePointCount(std::string_view text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

float CharWidth(const FontRequest& font) {
  return (font.bold ? kEstimateBoldCharWidth : kEstimateCharWidth) * font.size;
}

// Byte length of the longest prefix of `word` holding at most `maxChars` code points (at least one).
std::size_t PrefixBytes(std::string_view word, std::size_t maxChars) {
  // At least one character, so the splitting loop in WrapParagraph still advances when the wrap
  // width is narrower than a single character.
  maxChars = std::max<std::size_t>(maxChars, 1);
  std::size_t chars = 0;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (IsContinuationByte(word[i])) continue;
    // This byte starts the next code point, so a cut here never splits a multi-byte character.
    if (chars == maxChars) return i;
    ++chars;
  }
  return word.size();
}

void WrapParagraph(const FontRequest& font, std::string_view paragraph, float wrapWidth,
                   std::vector<std::string>& lines) {
  const float charWidth = CharWidth(font);
  const auto fits = [&](std::string_view text) {
    return EstimateLineWidth(font, text) <= wrapWidth + kFitSlack;
  };
  // Size 20 regular text is 11 wide per character, so a wrap width of 60 allows 5. A zero
  // character width falls back to the byte count instead of dividing by zero.
  const std::size_t charsPerLine =
      charWidth > 0 ? static_cast<std::size_t>((wrapWidth + kFitSlack) / charWidth) : paragraph.size();

  std::string current;
  std::size_t start = 0;
  bool any = false;
  while (start <= paragraph.size()) {
    std::size_t end = paragraph.find(' ', start);
    if (end == std::string_view::npos) end = paragraph.size();
    std::string_view word = paragraph.substr(start, end - start);
    start = end + 1;
    // Runs of spaces give empty words, so they collapse into one space between words.
    if (word.empty()) continue;
    any = true;

    std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
    if (fits(candidate)) {
      current = std::move(candidate);
      continue;
    }
    if (!current.empty()) lines.push_back(std::move(current));
    current.clear();
    while (!fits(word)) {
      std::size_t cut = PrefixBytes(word, charsPerLine);
      // Nothing is left to split off: a lone character wider than the wrap width stays on its own
      // line.
      if (cut >= word.size()) break;
      lines.emplace_back(word.substr(0, cut));
      word.remove_prefix(cut);
    }
    // The rest of a split word opens the next line, where later words may still join it.
    current = std::string(word);
  }
  // A paragraph without words still counts as one empty line.
  if (!current.empty() || !any) lines.push_back(std::move(current));
}

}  // namespace

float EstimateLineWidth(const FontRequest& font, std::string_view line) {
  return static_cast<float>(CodePointCount(line)) * CharWidth(font);
}

std::vector<std::string> EstimateTextLines(const FontRequest& font, std::string_view utf8, float wrapWidth) {
  std::vector<std::string> lines;
  if (utf8.empty()) return lines;
  std::size_t start = 0;
  // The <= lets text ending in '\n' produce a final empty line: "a\n" gives "a" and "".
  while (start <= utf8.size()) {
    std::size_t end = utf8.find('\n', start);
    if (end == std::string_view::npos) end = utf8.size();
    std::string_view paragraph = utf8.substr(start, end - start);
    if (!paragraph.empty() && paragraph.back() == '\r') paragraph.remove_suffix(1);
    if (wrapWidth > 0) {
      WrapParagraph(font, paragraph, wrapWidth, lines);
    } else {
      lines.emplace_back(paragraph);
    }
    start = end + 1;
  }
  return lines;
}

Vector2 EstimateTextSize(const FontRequest& font, std::string_view utf8, float wrapWidth) {
  const std::vector<std::string> lines = EstimateTextLines(font, utf8, wrapWidth);
  float width = 0;
  for (const std::string& line : lines)
    width = std::max(width, EstimateLineWidth(font, line));
  return {width, static_cast<float>(lines.size()) * kEstimateLineHeight * font.size};
}

}  // namespace engine
