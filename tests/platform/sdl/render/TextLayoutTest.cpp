/*
 * Checks how text is decoded from UTF-8 and broken into lines. DecodeUtf8 turns bytes into code
 * points, and LayoutLines cuts these into ranges, asking a TextMetrics for the width of each glyph
 * and pair. A metrics class with round numbers stands in for a font, so the expected breaks can be
 * worked out by hand and need no font file.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "TestNames.h"
#include "platform/sdl/render/TextLayout.h"

namespace sdlbackend {
namespace {

// Every glyph 10 px wide, 'W' 20; "AV" pulls together by 4.
class FixedMetrics final : public TextMetrics {
 public:
  float Advance(char32_t c) override { return c == U'W' ? 20.0f : 10.0f; }
  // The adjustment belongs to the ordered pair: "AV" is drawn together, "VA" is not.
  float Kerning(char32_t previous, char32_t c) override {
    return previous == U'A' && c == U'V' ? -4.0f : 0.0f;
  }
};

// Each code point is cut down to one byte, so this suits ASCII text only, which is what the layout
// cases use.
std::string ToUtf8Ascii(std::u32string_view text) {
  std::string out;
  for (char32_t c : text)
    out.push_back(static_cast<char>(c));
  return out;
}

struct LayoutCase {
  const char* text;
  float wrapWidth;
  std::vector<std::string> lines;
};
// GoogleTest finds this by its name and argument type, and prints it when a case fails. Quoting
// the text makes line breaks and spaces visible.
void PrintTo(const LayoutCase& c, std::ostream* os) {
  *os << ::testing::PrintToString(c.text) << " wrapped at " << c.wrapWidth;
}

class LayoutTest : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(LayoutTest, BreaksLinesLikeTheEngineEstimate) {
  const LayoutCase& c = GetParam();
  FixedMetrics metrics;
  const std::u32string text = DecodeUtf8(c.text);
  const std::vector<TextLine> lines = LayoutLines(text, c.wrapWidth, metrics);
  std::vector<std::string> got;
  for (const TextLine& line : lines) {
    // A line is a range of code points with `end` excluded. The positions index the decoded text,
    // not the UTF-8 bytes.
    got.push_back(ToUtf8Ascii(std::u32string_view(text).substr(line.begin, line.end - line.begin)));
    EXPECT_FLOAT_EQ(line.width, LineWidth(text, line.begin, line.end, metrics)) << c.text;
    // A wrap width of 0 means no wrapping. A line of one glyph may be too wide, since a glyph
    // cannot be split: 'W' takes 20 even when the limit is 15.
    if (c.wrapWidth > 0 && line.end - line.begin > 1) {
      EXPECT_LE(line.width, c.wrapWidth) << c.text;
    }
  }
  EXPECT_EQ(got, c.lines) << "text '" << c.text << "' wrap " << c.wrapWidth;
}

// "AVAV" has four glyphs of 10 and two "AV" pairs, 40 - 8 = 32, and just fits. In "x abcdefgh y"
// the long word starts on a new line before it is split, although "x ab" would fit 40. Empty text
// gives no line, while blanks alone give one empty line.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayoutTest,
    ::testing::Values(LayoutCase{"", 0, {}}, LayoutCase{"", 50, {}}, LayoutCase{"one line", 0, {"one line"}},
                      LayoutCase{"a\nb", 0, {"a", "b"}}, LayoutCase{"a\n\nb", 0, {"a", "", "b"}},
                      LayoutCase{"a\r\nb\n", 0, {"a", "b", ""}},
                      LayoutCase{"aa bb cc", 50, {"aa bb", "cc"}},  // "aa bb" is exactly 50
                      LayoutCase{"aa bb cc", 49, {"aa", "bb", "cc"}},
                      LayoutCase{"aa  bb", 100, {"aa  bb"}},             // inner spaces kept
                      LayoutCase{"aa    bb", 30, {"aa", "bb"}},          // spaces at the break dropped
                      LayoutCase{"abcdefgh", 30, {"abc", "def", "gh"}},  // long word split
                      LayoutCase{"x abcdefgh y", 40, {"x", "abcd", "efgh", "y"}},
                      LayoutCase{"WWW", 15, {"W", "W", "W"}},     // one glyph per line at least
                      LayoutCase{"AVAV AV", 32, {"AVAV", "AV"}},  // kerning lets 4 glyphs fit 32
                      LayoutCase{"   ", 50, {""}}, LayoutCase{"ab\ncd ef", 30, {"ab", "cd", "ef"}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) {
      // Numbered too: "a\nb" and "a\n\nb" read alike.
      return testnames::TestName(info.index, info.param.text, "wrap", info.param.wrapWidth);
    });

TEST(TextLayout, LineWidthAddsKerningBetweenNeighboursOnly) {
  FixedMetrics metrics;
  const std::u32string text = U"AVA";
  // Three glyphs make 30, and the one "AV" pair takes off 4.
  EXPECT_FLOAT_EQ(LineWidth(text, 0, 3, metrics), 26.0f);
  EXPECT_FLOAT_EQ(LineWidth(text, 1, 3, metrics), 20.0f);  // the pair before the range does not count
}

struct DecodeCase {
  std::string utf8;
  std::u32string expected;
};
void PrintTo(const DecodeCase& c, std::ostream* os) {
  for (const char byte : c.utf8) {
    // Where char is signed, a byte such as 0xC3 is negative, which would break the hex output.
    const auto b = static_cast<unsigned char>(byte);
    *os << (b >= 0x20 && b < 0x7F ? std::string(1, byte) : fmt::format("\\x{:02X}", b));
  }
}

class DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTest, DecodesOrReplaces) {
  EXPECT_EQ(DecodeUtf8(GetParam().utf8), GetParam().expected);
}

// Bad input costs one U+FFFD for each byte, not one for each broken sequence: the two bytes of a
// cut-short character give two, and the three of a surrogate give three.
INSTANTIATE_TEST_SUITE_P(
    Cases, DecodeTest,
    ::testing::Values(DecodeCase{"abc", U"abc"}, DecodeCase{"\xC3\xA9t\xC3\xA9", U"\u00E9t\u00E9"},
                      DecodeCase{"\xE2\x82\xAC", U"\u20AC"}, DecodeCase{"\xF0\x9F\x94\xA5", U"\U0001F525"},
                      DecodeCase{"a\xFFz", U"a\uFFFDz"},                   // invalid lead byte
                      DecodeCase{"\xE2\x82", U"\uFFFD\uFFFD"},             // cut short
                      DecodeCase{"\xC0\xAF", U"\uFFFD\uFFFD"},             // overlong
                      DecodeCase{"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"}),  // surrogate
    [](const ::testing::TestParamInfo<DecodeCase>& info) {
      std::string bytes;  // letters as they are, other bytes in hex
      for (const char c : info.param.utf8) {
        // isalnum is undefined for negative values, hence the unsigned byte. "a\xFFz" becomes
        // "axFFz", which keeps the names to letters and digits.
        const auto byte = static_cast<unsigned char>(c);
        bytes += byte < 0x80 && std::isalnum(byte) ? std::string(1, c) : fmt::format("x{:02X}", byte);
      }
      return testnames::TestName(bytes);
    });

}  // namespace
}  // namespace sdlbackend
