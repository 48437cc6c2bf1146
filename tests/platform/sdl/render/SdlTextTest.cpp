/*
 * Checks text measuring and drawing through a render device by comparing measured block sizes with
 * the pixels that come out. The drawing tests mostly take one path: Draw renders a single frame on
 * black and reads it back, and InkBox reduces the image to the rectangle the glyphs touched.
 * Parameterised suites cover relative widths, wrapping and alignment, while single tests compare
 * glyph positions with SDL2_ttf and look at the counters for pages, textures, open fonts and
 * submissions. The device and its target are shared through the fixture's base class, so a test
 * reads back what its own last frame left there.
 */
#include <gtest/gtest.h>

#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "RenderTestSupport.h"
#include "TestNames.h"
#include "engine/render/TextEstimate.h"
#include "platform/sdl/render/GlyphCache.h"

namespace sdlbackend::testing {
namespace {

using engine::Color;
using engine::FontRequest;
using engine::TextAlign;
using engine::Vector2;
using engine::VerticalAlign;

class SdlTextTest : public SdlRenderTest {
 protected:
  // Box of every pixel that differs from the black background, as {x, y, w, h}; w = 0 when none.
  static engine::IntRect InkBox(const RgbaImage& image) {
    // The extents start inverted, so the first ink pixel sets all four of them. A single pixel at
    // (5, 7) ends as left = right = 5 and top = bottom = 7, which returns {5, 7, 1, 1}.
    int left = image.width, top = image.height, right = -1, bottom = -1;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const Rgba p = PixelAt(image, x, y);
        // Only colour counts and alpha is ignored, so text drawn in black would be no ink at all.
        if (p[0] + p[1] + p[2] == 0) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return {};
    return {left, top, right - left + 1, bottom - top + 1};
  }

  // Runs a complete frame on each call. The black clear removes what an earlier call drew, which
  // InkBox depends on because it takes any coloured pixel for ink. A wrap of 0 leaves lines
  // unwrapped.
  RgbaImage Draw(const FontRequest& font, const std::string& text, Vector2 at, TextAlign align,
                 VerticalAlign vertical, float wrap = 0, Color color = Color::White()) {
    device_->BeginFrame(Color::Black());
    device_->DrawText(font, text, at, color, align, vertical, wrap);
    device_->EndFrame();
    return target_->ReadPixels();
  }
};

struct WiderCase {
  FontRequest narrowFont;
  const char* narrow;
  FontRequest wideFont;
  const char* wide;
};
// Googletest picks this overload up by argument lookup and uses it to show the parameter in
// failure messages.
void PrintTo(const WiderCase& c, std::ostream* os) {
  *os << c.narrowFont.size << (c.narrowFont.bold ? " bold" : "") << " \"" << c.narrow << "\" vs "
      << c.wideFont.size << (c.wideFont.bold ? " bold" : "") << " \"" << c.wide << '"';
}

class WiderTest : public SdlTextTest, public ::testing::WithParamInterface<WiderCase> {};

TEST_P(WiderTest, MeasuresWider) {
  const WiderCase& c = GetParam();
  const Vector2 narrow = device_->MeasureText(c.narrowFont, c.narrow, 0);
  const Vector2 wide = device_->MeasureText(c.wideFont, c.wide, 0);
  // Without this check a narrow text measured as 0 would let the comparison below pass with almost
  // any wide result.
  EXPECT_GT(narrow.x, 0.0f);
  EXPECT_GT(wide.x, narrow.x) << "'" << c.narrow << "' vs '" << c.wide << "'";
}

// Each pair changes one property and keeps the rest: the number of characters, their shapes, the
// weight or the size.
INSTANTIATE_TEST_SUITE_P(Cases, WiderTest,
                         ::testing::Values(WiderCase{{20, false}, "1", {20, false}, "100"},
                                           WiderCase{{20, false}, "100", {20, false}, "10000"},
                                           WiderCase{{20, false}, "iii", {20, false}, "WWW"},
                                           WiderCase{{20, false}, "READY", {20, true}, "READY"},
                                           WiderCase{{16, true}, "FIGHT", {32, true}, "FIGHT"}),
                         [](const ::testing::TestParamInfo<WiderCase>& info) {
                           const WiderCase& c = info.param;
                           // Size and weight are part of the name because googletest needs unique
                           // names within a suite, and READY and FIGHT each stand on both sides of
                           // their pair.
                           return testnames::TestName(c.narrowFont.size, c.narrowFont.bold ? "bold" : "",
                                                      c.narrow, "vs", c.wideFont.size,
                                                      c.wideFont.bold ? "bold" : "", c.wide);
                         });

TEST_F(SdlTextTest, LinesStackAtTheFontsLineHeight) {
  const FontRequest font{20, false};
  const Vector2 one = device_->MeasureText(font, "HP 100", 0);
  const Vector2 three = device_->MeasureText(font, "HP 100\nKI 50\nx", 0);
  // The exact line height depends on the font file, so it is only held between the font size and
  // one and a half times that size.
  EXPECT_GT(one.y, 20.0f);
  EXPECT_LT(one.y, 30.0f);
  // A line counts with its full height whatever it holds, so the lone "x" adds as much as "HP
  // 100".
  EXPECT_FLOAT_EQ(three.y, 3 * one.y);
  // Empty text has no height either; it is not treated as one blank line.
  EXPECT_EQ(device_->MeasureText(font, "", 0), (Vector2{0, 0}));
}

struct WrapCase {
  const char* text;
  float wrap;
  // A lower bound, since the exact number of lines depends on the glyph widths of the font in use.
  int minLines;
};
void PrintTo(const WrapCase& c, std::ostream* os) {
  *os << '"' << c.text << "\" in " << c.wrap;
}

class WrapTest : public SdlTextTest, public ::testing::WithParamInterface<WrapCase> {};

TEST_P(WrapTest, WrappingAddsLinesThatFit) {
  const WrapCase& c = GetParam();
  const FontRequest font{18, false};
  const float lineHeight = device_->MeasureText(font, "x", 0).y;
  const Vector2 unwrapped = device_->MeasureText(font, c.text, 0);
  const Vector2 wrapped = device_->MeasureText(font, c.text, c.wrap);
  // Shows that the text is one line by itself, so the extra height checked next can only come from
  // wrapping.
  EXPECT_FLOAT_EQ(unwrapped.y, lineHeight);
  EXPECT_GE(wrapped.y, static_cast<float>(c.minLines) * lineHeight) << c.text;
  // This also holds for "Supercalifragilistic" at 60, which has no space to break at, so the word
  // itself has to be split.
  EXPECT_LE(wrapped.x, c.wrap) << c.text;
}

INSTANTIATE_TEST_SUITE_P(Cases, WrapTest,
                         ::testing::Values(WrapCase{"Claim your daily reward now", 120, 2},
                                           WrapCase{"one two three four five six seven eight", 80, 4},
                                           WrapCase{"Supercalifragilistic", 60, 3}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                           return testnames::TestName(info.param.text, "in", info.param.wrap);
                         });

struct PlacementCase {
  const char* name;
  TextAlign align;
  VerticalAlign vertical;
  float wrap;
};
void PrintTo(const PlacementCase& c, std::ostream* os) {
  *os << c.name;
}

class PlacementTest : public SdlTextTest, public ::testing::WithParamInterface<PlacementCase> {};

// The ink lands inside the block MeasureText reports, placed by the alignment, and fills most of it.
TEST_P(PlacementTest, InkFillsTheMeasuredBlock) {
  const PlacementCase& c = GetParam();
  const FontRequest font{16, true};
  const std::string text = "Fight 42\nWin";
  const Vector2 anchor{64, 64};
  // The same wrap goes to MeasureText and later to Draw; with different values the lines would
  // break differently and the two blocks could not be compared.
  const Vector2 size = device_->MeasureText(font, text, c.wrap);
  // The anchor is a point of the block chosen by the alignment, so the expected top left corner is
  // found by moving back from it. A block of 50 by 40 centred on (64, 64) would start at (39, 44).
  float left = anchor.x, top = anchor.y;
  if (c.align == TextAlign::Center) left -= size.x / 2;
  if (c.align == TextAlign::Right) left -= size.x;
  if (c.vertical == VerticalAlign::Middle) top -= size.y / 2;
  if (c.vertical == VerticalAlign::Bottom) top -= size.y;

  const engine::IntRect ink = InkBox(Draw(font, text, anchor, c.align, c.vertical, c.wrap));
  // Stops here when nothing was drawn, because the position checks below mean nothing for an empty
  // box.
  ASSERT_GT(ink.w, 0) << c.name;
  constexpr float kSlack = 2;  // rounding to whole pixels, glyph overhang
  EXPECT_GE(static_cast<float>(ink.x), left - kSlack) << c.name;
  EXPECT_GE(static_cast<float>(ink.y), top - kSlack) << c.name;
  EXPECT_LE(static_cast<float>(ink.x + ink.w), left + size.x + kSlack) << c.name;
  EXPECT_LE(static_cast<float>(ink.y + ink.h), top + size.y + kSlack) << c.name;
  // The checks above only keep the ink inside, which a far too large measurement would also
  // satisfy. These two demand that it fills the block; the height limit is looser because lines
  // keep blank room above and below their letters.
  EXPECT_GE(static_cast<float>(ink.w), 0.8f * size.x) << c.name;
  EXPECT_GE(static_cast<float>(ink.h), 0.6f * size.y) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacementTest,
    ::testing::Values(PlacementCase{"left_top", TextAlign::Left, VerticalAlign::Top, 0},
                      PlacementCase{"center_middle", TextAlign::Center, VerticalAlign::Middle, 0},
                      PlacementCase{"right_bottom", TextAlign::Right, VerticalAlign::Bottom, 0},
                      PlacementCase{"wrapped_center", TextAlign::Center, VerticalAlign::Top, 50}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SdlTextTest, LinesAlignInsideTheBlock) {
  const FontRequest font{16, false};
  // The short second line sits at the block's right edge when right-aligned, left edge when left-aligned.
  const std::string text = "WWWWWW\ni";
  // The anchor is the right edge here and the left edge in the next call, so the two blocks lie
  // against x = 120 and x = 10.
  const RgbaImage right = Draw(font, text, {120, 10}, TextAlign::Right, VerticalAlign::Top);
  const RgbaImage left = Draw(font, text, {10, 10}, TextAlign::Left, VerticalAlign::Top);
  const float lineHeight = device_->MeasureText(font, "x", 0).y;
  // Copies the strip holding the second line into an image of its own, because InkBox on the whole
  // picture would report the wide first line. Columns are kept, so the returned x is still a
  // position in the full image.
  const auto secondLineInk = [&](const RgbaImage& image) {
    RgbaImage band = RgbaImage::Blank(image.width, static_cast<int>(lineHeight));
    for (int y = 0; y < band.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        // The text was drawn at y = 10, so the second line starts one line height below that.
        const auto p = image.At(x, 10 + static_cast<int>(lineHeight) + y);
        std::copy(p.begin(), p.end(), band.pixels.begin() + (y * band.width + x) * 4);
      }
    }
    return InkBox(band);
  };
  // An "i" is narrow enough to lie within 10 pixels of the right edge at 120. Aligned to the left
  // of its block it would start far below 110.
  EXPECT_GE(secondLineInk(right).x, 110);
  EXPECT_LE(secondLineInk(left).x, 14);
}

// Glyph by glyph from the atlas must land where SDL2_ttf puts the same string drawn in one go.
TEST_F(SdlTextTest, GlyphsLandWhereTheFontLibraryPutsThem) {
  // Matched by the TTF_Quit after the loops, since SDL2_ttf counts its initialisations.
  ASSERT_EQ(TTF_Init(), 0);
  // The strings mix tall letters, letters reaching below the baseline, a two-byte UTF-8 character
  // and punctuation, so errors in advance, bearing or baseline show up in the ink box.
  for (const char* text : {"Hij", "\xC7\xBAqd", "Mgy|", "0.5%"}) {
    for (int size : {12, 24, 40}) {
      TTF_Font* font = TTF_OpenFont((DefaultFontDirectory() / "DejaVuSans-Bold.ttf").string().c_str(), size);
      ASSERT_NE(font, nullptr) << TTF_GetError();
      // Hinting alters glyph outlines, so the reference box depends on this setting.
      TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
      SDL_Surface* whole = TTF_RenderUTF8_Blended(font, text, SDL_Color{255, 255, 255, 255});
      ASSERT_NE(whole, nullptr);
      // RGBA32 fixes the order of the bytes in memory on every platform, which is why p[3] below
      // is the alpha.
      SDL_Surface* rgba = SDL_ConvertSurfaceFormat(whole, SDL_PIXELFORMAT_RGBA32, 0);
      RgbaImage reference = RgbaImage::Blank(kSize, kSize);
      // The copy is shifted by 4 in both directions, so the loop stops 4 short and the last index
      // written stays at kSize - 1.
      for (int y = 0; y < std::min(rgba->h, kSize - 4); ++y) {
        for (int x = 0; x < std::min(rgba->w, kSize - 4); ++x) {
          // Rows are stepped by pitch, not by width, because SDL may pad the end of a row.
          const auto* p = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
          std::uint8_t* out = &reference.pixels[static_cast<std::size_t>(((y + 4) * kSize + x + 4) * 4)];
          out[0] = out[1] = out[2] = p[3];  // coverage as grey, like white text over black
          out[3] = 255;
        }
      }
      SDL_FreeSurface(rgba);
      SDL_FreeSurface(whole);
      TTF_CloseFont(font);

      const engine::IntRect expected = InkBox(reference);
      // Drawn at (4, 4) to match the shift used for the reference, so both boxes can be compared
      // directly.
      const engine::IntRect drawn =
          InkBox(Draw({static_cast<float>(size), true}, text, {4, 4}, TextAlign::Left, VerticalAlign::Top));
      EXPECT_NEAR(drawn.x, expected.x, 1) << text << " at " << size;
      EXPECT_NEAR(drawn.y, expected.y, 1) << text << " at " << size;
      EXPECT_NEAR(drawn.w, expected.w, 1) << text << " at " << size;
      EXPECT_NEAR(drawn.h, expected.h, 1) << text << " at " << size;
    }
  }
  TTF_Quit();
}

TEST_F(SdlTextTest, TextIsAntiAliasedAndTinted) {
  const RgbaImage image =
      Draw({24, false}, "Ro8", {4, 4}, TextAlign::Left, VerticalAlign::Top, 0, Color{1, 0.5f, 0, 1});
  // Counts fully covered and partly covered pixels apart; the test needs plenty of both, as
  // hard-edged text would give no partial ones.
  int solid = 0, partial = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const Rgba p = PixelAt(image, x, y);
      EXPECT_EQ(p[2], 0);
      if (p[0] == 255) ++solid;
      if (p[0] > 0 && p[0] < 255) {
        ++partial;
        // Green is half of red at every coverage: a pixel with red 100 should have green near 50.
        // The tolerance absorbs rounding, which doubling the green enlarges.
        EXPECT_NEAR(p[1] * 2, p[0], 3);  // the tint ratio holds on soft edges too
      }
    }
  }
  EXPECT_GT(solid, 20);
  EXPECT_GT(partial, 20);
}

TEST_F(SdlTextTest, ChangingNumbersReuseCachedGlyphs) {
  const FontRequest font{20, true};
  device_->BeginFrame(Color::Black());
  // Holds every character the labels in the loop use, so after this frame no new glyph is needed.
  device_->DrawText(font, "HP 0123456789 / KI %", {0, 0}, Color::White(), TextAlign::Left, VerticalAlign::Top,
                    0);
  device_->EndFrame();
  // Taken after the warming frame, so the comparisons below see only what the 200 later frames
  // added.
  const SdlRenderStats warm = device_->Stats();
  for (int frame = 0; frame < 200; ++frame) {
    device_->BeginFrame(Color::Black());
    // The first number runs from 0 to 199 * 37 = 7363, so labels change in both digits and length
    // from frame to frame.
    device_->DrawText(
        font, "HP " + std::to_string(frame * 37 % 10000) + " / KI " + std::to_string(frame % 100) + "%",
        {0, 0}, Color::White(), TextAlign::Left, VerticalAlign::Top, 0);
    device_->EndFrame();
  }
  const SdlRenderStats after = device_->Stats();
  EXPECT_EQ(after.glyphPages, warm.glyphPages);
  EXPECT_EQ(after.openFonts, warm.openFonts);
  EXPECT_EQ(after.textures, warm.textures);
  // One submission per label: every glyph comes from the same page.
  EXPECT_EQ(after.submissions - warm.submissions, 200);
}

TEST_F(SdlTextTest, ManySizesKeepABoundedNumberOfFontsOpen) {
  // Asks for 52 different sizes, the even ones bold, so both the size and the weight change on
  // each step.
  for (int size = 8; size < 60; ++size)
    device_->MeasureText({static_cast<float>(size), size % 2 == 0}, "Ab", 0);
  EXPECT_LE(device_->Stats().openFonts, GlyphCache::kMaxOpenFonts);
  // Size 30 was bold in the loop, so this is a new request made after the many sizes above, and it
  // must still give a real width.
  EXPECT_GT(device_->MeasureText({30, false}, "Ab", 0).x, 0.0f);
}

TEST_F(SdlTextTest, MissingFontsFallBackToTheEstimateAndDrawNothing) {
  SdlRenderDevice noFonts(renderer_, SdlRenderDeviceOptions{"/nonexistent/fonts"});
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "/nonexistent/fonts"));
  const FontRequest font{20, false};
  // The estimate is compared exactly and with the same wrap width, so layout code gets one
  // consistent size when no font can be opened.
  EXPECT_EQ(noFonts.MeasureText(font, "abc def", 30), engine::EstimateTextSize(font, "abc def", 30));
  OffscreenTarget target(noFonts, {32, 32});
  noFonts.SetTarget(&target);
  noFonts.BeginFrame(Color::Black());
  noFonts.DrawText(font, "abc", {0, 0}, Color::White(), TextAlign::Left, VerticalAlign::Top, 0);
  noFonts.EndFrame();
  EXPECT_EQ(InkBox(target.ReadPixels()).w, 0);
}

}  // namespace
}  // namespace sdlbackend::testing
