/*
 * Follows a colour from text to value. ParseColorRef gives either a literal colour or a slot name,
 * ReadPalette and LoadPaletteFile build the table of slots, and ResolveColor looks a reference up
 * in it. Bad input at any of these stages is reported as a RecipeError, whose key path, problem
 * text and file are checked here because they are what a content author gets to see.
 */
#include "engine/render/Palette.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

#include "engine/render/RecipeError.h"

namespace engine {
namespace {

// Set by the build as a macro. Only the file loading test reads from it.
const std::string kContent = VALDROME_TEST_CONTENT_DIR;

// The tolerance is far below one 8-bit step (1/255, about 0.004), so a channel that is off by one
// still fails.
void ExpectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

TEST(ColorRefTest, ParsesEveryForm) {
  struct Case {
    const char* text;
    ColorRef expected;
  };
  // Six digits leave alpha at 1, and eight take it from the last pair: 80 is 128, so alpha is
  // 128/255 and not exactly 0.5. Upper and lower case hex are equal.
  const Case cases[] = {
      {"#ff8000", ColorRef::Literal({1.0f, 128 / 255.0f, 0.0f, 1.0f})},
      {"#FF8000", ColorRef::Literal({1.0f, 128 / 255.0f, 0.0f, 1.0f})},
      {"#00000080", ColorRef::Literal({0.0f, 0.0f, 0.0f, 128 / 255.0f})},
      {"#ffffff00", ColorRef::Literal({1.0f, 1.0f, 1.0f, 0.0f})},
      {"@skin", ColorRef::Slot("skin")},
      {"@outfit_main", ColorRef::Slot("outfit_main")},
      {"@Stripe2", ColorRef::Slot("Stripe2")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const ColorRef ref = ParseColorRef(c.text);
    EXPECT_EQ(ref.slot, c.expected.slot);
    // A slot has no colour of its own until it is resolved against a palette.
    if (!ref.IsSlot()) ExpectColorNear(ref.color, c.expected.color);
  }
}

TEST(ColorRefTest, RejectsMalformedTextNamingTheKeyPath) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Only six or eight digits count as a colour, so four and seven are refused by length. #gg8000
  // has the right length and fails later, on its digits, with a different message.
  const Case cases[] = {
      {"ff8000", "is not a colour"},   {"#ff80", "is not a colour"},
      {"#ff80001", "is not a colour"}, {"#gg8000", "not a hex digit"},
      {"@", "is not a palette slot"},  {"@hair color", "is not a palette slot"},
      {"red", "is not a colour"},      {"", "is not a colour"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      ParseColorRef(c.text, "shapes[1].fill");
      // Unlike FAIL, this does not return, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const RecipeError& error) {
      EXPECT_EQ(error.KeyPath(), "shapes[1].fill");
      EXPECT_NE(error.Problem().find(c.problem), std::string::npos) << error.what();
    }
  }
}

TEST(ColorRefTest, HexTextRoundTrips) {
  // The text comes back in lower case, and alpha is written only when it is not full, so #ff8000
  // does not grow an ff at the end.
  for (const char* text : {"#ff8000", "#00000080", "#12abef", "#12abef01"}) {
    EXPECT_EQ(ToHex(ParseHexColor(text)), text);
  }
  EXPECT_EQ(ToString(ColorRef::Slot("ki")), "@ki");
}

TEST(PaletteTest, ResolvesSlotsAndLiterals) {
  const Palette palette = {{"skin", Color{0.9f, 0.7f, 0.6f}}, {"hair", Color{0.1f, 0.1f, 0.2f}}};
  ExpectColorNear(ResolveColor(ColorRef::Slot("hair"), palette), {0.1f, 0.1f, 0.2f});
  ExpectColorNear(ResolveColor(ColorRef::Literal({0, 1, 0, 0.5f}), palette), {0, 1, 0, 0.5f});
  ExpectColorNear(ResolveColor(ColorRef::Literal({0, 1, 0, 1}), Palette{}), {0, 1, 0, 1});
}

TEST(PaletteTest, MissingSlotErrorNamesSlotPathAndNearMiss) {
  const Palette palette = {{"skin", Color{}}, {"hair", Color{}}};
  try {
    ResolveColor(ColorRef::Slot("hiar"), palette, "shapes[2].fill");
    FAIL() << "resolved a missing slot";
  } catch (const RecipeError& error) {
    // The path leads the message, and hiar is close enough to hair for a suggestion. The second
    // lookup has neither a path nor a similar slot, so both parts are left out.
    EXPECT_STREQ(error.what(), "shapes[2].fill: unknown palette slot 'hiar' (did you mean 'hair'?)");
  }
  try {
    ResolveColor(ColorRef::Slot("ki"), palette);
    FAIL() << "resolved a missing slot";
  } catch (const RecipeError& error) {
    EXPECT_STREQ(error.what(), "unknown palette slot 'ki'");
  }
}

TEST(PaletteTest, ReadsJsonAndReportsBadEntries) {
  const Palette palette =
      ReadPalette(nlohmann::json::parse(R"({"skin": "#ff0000", "$note": "ignored", "x_1": "#00ff0080"})"));
  // Keys starting with $ are skipped before their value is looked at; the note is not a colour and
  // still causes no error.
  EXPECT_EQ(palette.Slots().size(), 2u);
  ASSERT_TRUE(palette.Has("x_1"));
  EXPECT_NEAR(palette.Find("x_1")->a, 128 / 255.0f, 1e-6f);

  struct Case {
    const char* json;
    const char* what;
  };
  // The path is the caller's prefix plus the key, or the prefix alone when the whole value has the
  // wrong type. A slot reference is refused as an entry, so one slot cannot point to another.
  const Case cases[] = {
      {R"({"skin": 3})", "form.palette.skin: expected a string, got a number 3"},
      {R"({"skin": "@hair"})",
       "form.palette.skin: '@hair' is not a colour (use #rrggbb, #rrggbbaa or @slot)"},
      {R"({"bad name": "#000000"})", "form.palette.bad name: slot names use letters, digits and '_'"},
      {R"(["#000000"])", "form.palette: expected an object, got an array [\"#000000\"]"},
  };
  for (const Case& c : cases) {
    try {
      ReadPalette(nlohmann::json::parse(c.json), "form.palette");
      ADD_FAILURE() << c.json;
    } catch (const RecipeError& error) {
      EXPECT_STREQ(error.what(), c.what);
    }
  }
}

TEST(PaletteTest, LoadsFileAndListsMissingSlots) {
  const std::vector<std::string> expected = {"skin",  "hair", "outfit_main", "outfit_trim", "sash",
                                             "boots", "eyes", "ki",          "ghost",       "outline"};
  Palette palette = LoadPaletteFile(kContent + "/Art/Palette.json");
  EXPECT_TRUE(MissingSlots(palette, expected).empty());
  Palette partial = {{"skin", Color{}}, {"ki", Color{}}};
  // The result follows the order of the expected list, not that of the palette.
  EXPECT_EQ(MissingSlots(partial, expected),
            (std::vector<std::string>{"hair", "outfit_main", "outfit_trim", "sash", "boots", "eyes", "ghost",
                                      "outline"}));

  try {
    LoadPaletteFile(kContent + "/Art/NoSuchPalette.json");
    FAIL() << "loaded a missing file";
  } catch (const RecipeError& error) {
    // Only the file name is matched, since the folder in front of it depends on the build.
    EXPECT_NE(error.File().find("NoSuchPalette.json"), std::string::npos);
    EXPECT_EQ(error.Problem(), "cannot open the file");
  }
}

}  // namespace
}  // namespace engine
