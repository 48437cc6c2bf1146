#include "engine/render/TextEstimate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

TEST(TextEstimateTest, BreaksLinesAndMeasuresThem) {
  struct Case {
    const char* text;
    float wrap;
    std::vector<std::string> lines;
    Vector2 size;  // at size 10: 5.5 px per character, 12 px per line
  };
  const Case cases[] = {
      {"", 0, {}, {0, 0}},
      {"Hello", 0, {"Hello"}, {27.5f, 12}},
      {"Hello\nWorld!", 0, {"Hello", "World!"}, {33, 24}},
      {"a\n\nb", 0, {"a", "", "b"}, {5.5f, 36}},
      {"abc\n", 0, {"abc", ""}, {16.5f, 24}},
      {"a\r\nb", 0, {"a", "b"}, {5.5f, 24}},
      {"  a   b  ", 0, {"  a   b  "}, {49.5f, 12}},
      // 40 px holds seven characters; "one two" is exactly seven.
      {"one two three", 40, {"one two", "three"}, {38.5f, 24}},
      {"one two three", 38, {"one", "two", "three"}, {27.5f, 36}},
      {"  a   b  ", 100, {"a b"}, {16.5f, 12}},
      // Words wider than the wrap width are split between characters.
      {"abcdefghij", 22, {"abcd", "efgh", "ij"}, {22, 36}},
      {"ab abcdefghij c", 22, {"ab", "abcd", "efgh", "ij c"}, {22, 48}},
      {"wrap\nand break", 30, {"wrap", "and", "break"}, {27.5f, 36}},
      // Characters, not bytes.
      {"h\xc3\xa9llo", 0, {"h\xc3\xa9llo"}, {27.5f, 12}},
      {"\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9\xc3\xa9",
       11,
       {"\xc3\xa9\xc3\xa9", "\xc3\xa9\xc3\xa9", "\xc3\xa9"},
       {11, 36}},
      // Narrower than one character still makes progress.
      {"abc", 1, {"a", "b", "c"}, {5.5f, 36}},
  };
  const FontRequest font{10, false};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << '"' << c.text << "\" wrap " << c.wrap);
    EXPECT_EQ(EstimateTextLines(font, c.text, c.wrap), c.lines);
    const Vector2 size = EstimateTextSize(font, c.text, c.wrap);
    EXPECT_NEAR(size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(size.y, c.size.y, 1e-4f);
  }
}

TEST(TextEstimateTest, BoldAndLargerFontsRunWider) {
  EXPECT_FLOAT_EQ(EstimateTextSize({10, true}, "Hello", 0).x, 30);
  EXPECT_FLOAT_EQ(EstimateTextSize({20, false}, "Hello", 0).x, 55);
  EXPECT_FLOAT_EQ(EstimateTextSize({20, false}, "Hello", 0).y, 24);
  // Bold needs more lines for the same wrap width.
  EXPECT_EQ(EstimateTextLines({10, false}, "aaaa bbbb", 50).size(), 1u);
  EXPECT_EQ(EstimateTextLines({10, true}, "aaaa bbbb", 50).size(), 2u);
}

}  // namespace
}  // namespace engine
