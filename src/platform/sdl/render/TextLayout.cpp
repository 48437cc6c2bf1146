#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Slack so a line that fits exactly is not broken by rounding.
constexpr float kFitSlack = 1e-3f;

bool IsSpace(char32_t c) {
  return c == U' ';
}

class LineBreaker {
 public:
  LineBreaker(std::u32string_view text, float wrapWidth, TextMetrics& metrics, std::vector<TextLine>& lines)
      : text_(text), wrapWidth_(wrapWidth), metrics_(metrics), lines_(lines) {}

  // Lays out text_[begin, end), which holds no line break.
  void Paragraph(std::size_t begin, std::size_t end) {
    bool open = false;  // a line with at least one word is being filled
    TextLine line;
    std::size_t i = begin;
    while (i < end) {
      while (i < end && IsSpace(text_[i]))
        ++i;
      if (i == end) break;
      std::size_t wordEnd = i;
      while (wordEnd < end && !IsSpace(text_[wordEnd]))
        ++wordEnd;

      if (open) {
        // Width of the line extended by the spaces and the word, continuing from its last glyph.
        const float extended = line.width + Extend(line.end, wordEnd);
        if (Fits(extended)) {
          line.end = wordEnd;
          line.width = extended;
          i = wordEnd;
          continue;
        }
        lines_.push_back(line);
        open = false;
      }
      // The word starts a line; split it while it is wider than the wrap width.
      std::size_t start = i;
      while (true) {
        float width = 0;
        std::size_t cut = start;
        while (cut < wordEnd) {
          const float next = width + Step(start, cut);
          if (cut > start && !Fits(next)) break;
          width = next;
          ++cut;
        }
        if (cut == wordEnd) {
          line = {start, wordEnd, width};
          open = true;
          break;
        }
        lines_.push_back({start, cut, width});
        start = cut;
      }
      i = wordEnd;
    }
    if (open) {
      lines_.push_back(line);
    } else {
      lines_.push_back({begin, begin, 0});  // blank or spaces only
    }
  }

 private:
  bool Fits(float width) const { return width <= wrapWidth_ + kFitSlack; }

  // Pen movement for glyph `at` of a run that starts at `runBegin`.
  float Step(std::size_t runBegin, std::size_t at) {
    const float kerning = at > runBegin ? metrics_.Kerning(text_[at - 1], text_[at]) : 0.0f;
    return kerning + metrics_.Advance(text_[at]);
  }

  // Added width of the glyphs [from, to) appended after glyph from - 1.
  float Extend(std::size_t from, std::size_t to) {
    float width = 0;
    for (std::size_t at = from; at < to; ++at)
      width += metrics_.Kerning(text_[at - 1], text_[at]) + metrics_.Advance(text_[at]);
    return width;
  }

  std::u32string_view text_;
  float wrapWidth_;
  TextMetrics& metrics_;
  std::vector<TextLine>& lines_;
};

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
      code = lead;
    } else if ((lead & 0xE0) == 0xC0) {
      extra = 1;
      code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
      extra = 2;
      code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
      extra = 3;
      code = lead & 0x07;
    } else {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    bool valid = i + static_cast<std::size_t>(extra) < utf8.size();
    for (int k = 1; valid && k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) {
        valid = false;
      } else {
        code = (code << 6) | (next & 0x3F);
      }
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static constexpr char32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
    if (valid && (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
      valid = false;
    if (!valid) {
      out.push_back(kReplacement);
      ++i;
      continue;
    }
    out.push_back(code);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

float LineWidth(std::u32string_view text, std::size_t begin, std::size_t end, TextMetrics& metrics) {
  float width = 0;
  for (std::size_t at = begin; at < end; ++at) {
    if (at > begin) width += metrics.Kerning(text[at - 1], text[at]);
    width += metrics.Advance(text[at]);
  }
  return width;
}

std::vector<TextLine> LayoutLines(std::u32string_view text, float wrapWidth, TextMetrics& metrics) {
  std::vector<TextLine> lines;
  if (text.empty()) return lines;
  LineBreaker breaker(text, wrapWidth, metrics, lines);
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find(U'\n', start);
    if (end == std::u32string_view::npos) end = text.size();
    std::size_t last = end;
    if (last > start && text[last - 1] == U'\r') --last;
    if (wrapWidth > 0) {
      breaker.Paragraph(start, last);
    } else {
      lines.push_back({start, last, LineWidth(text, start, last, metrics)});
    }
    start = end + 1;
  }
  return lines;
}

}  // namespace sdlbackend
