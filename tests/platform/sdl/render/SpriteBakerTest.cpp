/*
 * Checks that recipes and a palette are turned into sprite pages, that the resulting sprites are
 * registered under a sheet name, and that the baker reuses or drops a bake when it should. The
 * base fixture holds a rendering device and a baker, which pass through bake, library lookup, draw
 * and release. The disk fixture adds a temporary folder and a second baker, so a bake can be
 * reused only through a file. Tests that need uploaded bytes use the null device, which hands them
 * back; drawing tests read the off-screen target after the frame has ended.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "RenderTestSupport.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/SpriteLibrary.h"
#include "platform/sdl/render/RecipeRasterizer.h"
#include "platform/sdl/render/SpriteBaker.h"

namespace sdlbackend::testing {
namespace {

using engine::Color;
using engine::Rect;

// Ends with a slash because file names are appended directly to it.
const std::string kArt = VALDROME_TEST_CONTENT_DIR "/Art/";

// gtest builds a new fixture object for each test, so the palette and sheet are loaded again and
// the baker starts with an empty cache. Tests may therefore compare absolute counts such as
// CachedCount().
class SpriteBakerTest : public SdlRenderTest {
 protected:
  engine::Palette palette_ = engine::LoadPaletteFile(kArt + "Palette.json");
  engine::SpriteSheetRecipe sheet_ = engine::LoadSpriteSheetRecipeFile(kArt + "Sheet.json");
  SpriteBaker baker_;
};

TEST_F(SpriteBakerTest, RegistersEveryPartWithItsPlacement) {
  const BakedSheet* baked = baker_.BakeSheet(sheet_, palette_, "Test", *device_);
  ASSERT_NE(baked, nullptr);
  // The test sheet has to fit on a single page; the checks below read only textures[0] and
  // pageSizes[0].
  ASSERT_EQ(baked->textures.size(), 1u);
  ASSERT_EQ(baked->sprites.size(), sheet_.parts.size());
  for (const engine::SpriteSheetPart& part : sheet_.parts) {
    const engine::Sprite* sprite = engine::SpriteLibrary::I().Find("Test", part.name);
    ASSERT_NE(sprite, nullptr) << part.name;
    EXPECT_EQ(sprite->texture, baked->textures[0]);
    EXPECT_EQ(sprite->pixelSize, (engine::Vector2{static_cast<float>(part.recipe.canvas.width),
                                                  static_cast<float>(part.recipe.canvas.height)}));
    EXPECT_EQ(sprite->pivot, part.recipe.pivot);
    EXPECT_EQ(sprite->pixelsPerUnit, 2.0f);
    const engine::IntSize page = baked->pageSizes[0];
    // The uv rectangle is a fraction of the page, so multiplying by the page size gives canvas
    // pixels back. A 64 pixel part on a 256 pixel page has uv.w 0.25. The comparison allows for
    // float rounding in that division.
    EXPECT_FLOAT_EQ(sprite->uv.w * static_cast<float>(page.width), sprite->pixelSize.x);
    EXPECT_FLOAT_EQ(sprite->uv.h * static_cast<float>(page.height), sprite->pixelSize.y);
    EXPECT_GE(sprite->uv.x, 0.0f);
    EXPECT_LE(sprite->uv.Right(), 1.0f);
    EXPECT_LE(sprite->uv.Bottom(), 1.0f);
  }
  // Compares pointers, so a lookup without a sheet name must reach the very same library entry,
  // not an equal copy.
  EXPECT_EQ(engine::SpriteLibrary::I().Find("lower_arm"),
            engine::SpriteLibrary::I().Find("Test", "lower_arm"));
}

TEST_F(SpriteBakerTest, AtlasHoldsEachPartsPixelsAtItsUv) {
  engine::NullRenderDevice null;
  const BakedSheet* baked = baker_.BakeSheet(sheet_, palette_, "Test", null);
  ASSERT_NE(baked, nullptr);
  const std::vector<std::uint8_t>& atlas = *null.TexturePixels(baked->textures[0]);
  const engine::IntSize page = baked->pageSizes[0];
  // Index i is used for both lists, which holds only while the baker keeps sprites in the order of
  // the recipe's parts.
  for (std::size_t i = 0; i < sheet_.parts.size(); ++i) {
    const RgbaImage part = RasterizeRecipe(sheet_.parts[i].recipe, palette_);
    const engine::Sprite& sprite = baked->sprites[i];
    // Rounds instead of truncating, because uv times page size can land just under the whole
    // number: 32.9999 must become 33, or the comparison would start one pixel off.
    const int left = static_cast<int>(std::lround(sprite.uv.x * static_cast<float>(page.width)));
    const int top = static_cast<int>(std::lround(sprite.uv.y * static_cast<float>(page.height)));
    for (int y = 0; y < part.height; ++y) {
      for (int x = 0; x < part.width; ++x) {
        // Pages are tightly packed rows of four bytes per pixel. With a page 256 wide, left 10 and
        // top 2, the part's first pixel starts at byte (2 * 256 + 10) * 4 = 2088.
        const std::size_t at = (static_cast<std::size_t>(top + y) * static_cast<std::size_t>(page.width) +
                                static_cast<std::size_t>(left + x)) *
                               4;
        const auto expected = part.At(x, y);
        ASSERT_TRUE(
            std::equal(expected.begin(), expected.end(), atlas.begin() + static_cast<std::ptrdiff_t>(at)))
            << sprite.name << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(SpriteBakerTest, SameRecipeAndPaletteReuseTheBake) {
  const BakedSheet* first = baker_.BakeSheet(sheet_, palette_, "Test", *device_);
  ASSERT_NE(first, nullptr);
  // Counted after the first bake, so the figure already includes that bake's page.
  const std::size_t textures = device_->Stats().textures;

  // With the library emptied, the lookup under "Other" can succeed only if a cache hit registers
  // the sprites too.
  engine::SpriteLibrary::I().Clear();
  const BakedSheet* again = baker_.BakeSheet(sheet_, palette_, "Other", *device_);
  EXPECT_EQ(again, first);
  EXPECT_EQ(device_->Stats().textures, textures);
  ASSERT_NE(engine::SpriteLibrary::I().Find("Other", "upper_arm"), nullptr);  // registered again
  EXPECT_EQ(baker_.CachedCount(), 1u);

  engine::Palette recoloured = palette_;
  recoloured.Set("skin", Color{0.3f, 0.2f, 0.1f, 1});
  const BakedSheet* other = baker_.BakeSheet(sheet_, recoloured, "Dark", *device_);
  ASSERT_NE(other, nullptr);
  // Reading first here relies on a cached bake keeping its address when another is added.
  EXPECT_NE(other->textures[0], first->textures[0]);
  EXPECT_EQ(baker_.CachedCount(), 2u);

  baker_.Release(*device_);
  EXPECT_EQ(baker_.CachedCount(), 0u);
  // Both pages are gone, including the one counted in textures. From a base of 1 the count runs 2
  // after the first bake, 3 after the recoloured one and 1 after release.
  EXPECT_EQ(device_->Stats().textures, textures - 1);
}

// A baker with a disk cache in a fresh folder, and a second baker standing in for the next start.
class SpriteBakerDiskTest : public SpriteBakerTest {
 protected:
  void SetUp() override {
    SpriteBakerTest::SetUp();
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-sheets-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so it needs a writable buffer and the
    // path may be copied only afterwards. If it fails, the assertion leaves SetUp, gtest skips the
    // test body and TearDown still runs with an empty folder_.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    baker_.SetDiskCache(folder_);
    nextStart_.SetDiskCache(folder_);
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    SpriteBakerTest::TearDown();
  }
  // The pages of a bake, as the device holds them.
  static std::vector<std::vector<std::uint8_t>> Pixels(const BakedSheet& baked,
                                                       engine::NullRenderDevice& device) {
    // Copies the bytes, so a result kept by a test does not depend on what later happens to the
    // device's textures.
    std::vector<std::vector<std::uint8_t>> pages;
    for (engine::TextureId texture : baked.textures)
      pages.push_back(*device.TexturePixels(texture));
    return pages;
  }

  std::filesystem::path folder_;
  // Shares the folder with baker_ but not its memory cache, so whatever it reuses must have come
  // from disk.
  SpriteBaker nextStart_;
  engine::NullRenderDevice null_;
};

TEST_F(SpriteBakerDiskTest, WarmCacheGivesTheColdBakesPixelsWithoutRasterising) {
  const BakedSheet* cold = baker_.BakeSheet(sheet_, palette_, "Test", null_);
  ASSERT_NE(cold, nullptr);
  // The counter goes up once for a whole sheet, not once per part.
  EXPECT_EQ(baker_.Rasterised(), 1);
  ASSERT_TRUE(std::filesystem::exists(baker_.DiskCacheFile(sheet_, palette_)));

  const BakedSheet* warm = nextStart_.BakeSheet(sheet_, palette_, "Test", null_);
  ASSERT_NE(warm, nullptr);
  EXPECT_EQ(nextStart_.Rasterised(), 0);
  EXPECT_EQ(nextStart_.DiskHits(), 1);
  EXPECT_EQ(warm->pageSizes, cold->pageSizes);
  EXPECT_EQ(Pixels(*warm, null_), Pixels(*cold, null_));
  ASSERT_EQ(warm->sprites.size(), cold->sprites.size());
  for (std::size_t i = 0; i < cold->sprites.size(); ++i) {
    EXPECT_EQ(warm->sprites[i].name, cold->sprites[i].name);
    // Exact equality: placement must come through a warm start without losing any float precision.
    EXPECT_EQ(warm->sprites[i].uv, cold->sprites[i].uv);
    EXPECT_EQ(warm->sprites[i].pixelSize, cold->sprites[i].pixelSize);
    EXPECT_EQ(warm->sprites[i].pivot, cold->sprites[i].pivot);
  }
}

TEST_F(SpriteBakerDiskTest, ChangedRecipeOrPaletteMissesTheCache) {
  ASSERT_NE(baker_.BakeSheet(sheet_, palette_, "Test", null_), nullptr);
  engine::SpriteSheetRecipe moved = sheet_;
  // Only the pivot moves, with shapes and colours untouched, yet the cache file name must still
  // change.
  moved.parts[0].recipe.pivot.x += 0.25f;
  engine::Palette recoloured = palette_;
  recoloured.Set("skin", Color{0.3f, 0.2f, 0.1f, 1});
  EXPECT_NE(baker_.DiskCacheFile(moved, palette_), baker_.DiskCacheFile(sheet_, palette_));
  EXPECT_NE(baker_.DiskCacheFile(sheet_, recoloured), baker_.DiskCacheFile(sheet_, palette_));

  // The folder holds just the unmodified sheet's file at this point, so neither variant can be a
  // disk hit and both are rasterised.
  ASSERT_NE(nextStart_.BakeSheet(moved, palette_, "Moved", null_), nullptr);
  ASSERT_NE(nextStart_.BakeSheet(sheet_, recoloured, "Dark", null_), nullptr);
  EXPECT_EQ(nextStart_.DiskHits(), 0);
  EXPECT_EQ(nextStart_.Rasterised(), 2);
}

// Each way a file can go bad is baked again, and the new bake replaces it.
TEST_F(SpriteBakerDiskTest, DamagedFileIsBakedAgainAndOverwritten) {
  const BakedSheet* cold = baker_.BakeSheet(sheet_, palette_, "Test", null_);
  ASSERT_NE(cold, nullptr);
  const std::filesystem::path file = baker_.DiskCacheFile(sheet_, palette_);
  // Read before any damage is done: it is the source for the broken variants and the reference for
  // the rewritten file.
  const std::string good = *engine::AtomicFile::ReadFile(file);
  const std::vector<std::vector<std::uint8_t>> coldPixels = Pixels(*cold, null_);

  const struct {
    const char* what;
    std::string bytes;
  } damages[] = {
      {"truncated", good.substr(0, good.size() / 2)},
      {"one byte longer", good + "x"},
      {"a pixel flipped",
       [&] {
         std::string bad = good;
         // XOR with a non-zero value is certain to change the byte. File length and leading bytes
         // stay as they were, so only a check of the contents can notice this one.
         bad[bad.size() - 100] ^= 0x5a;
         return bad;
       }()},
      {"bad magic", "XXXXXXXX" + good.substr(8)},
      {"empty", ""},
  };
  for (const auto& damage : damages) {
    SCOPED_TRACE(damage.what);
    // The stream is a temporary that closes at the end of this statement, so the damaged bytes are
    // in the file before the next baker opens it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << damage.bytes;
    // A new baker for each round, since one that had already baked the sheet could answer from
    // memory without looking at the file.
    SpriteBaker next;
    next.SetDiskCache(folder_);
    const BakedSheet* again = next.BakeSheet(sheet_, palette_, "Test", null_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(next.DiskHits(), 0);
    EXPECT_EQ(next.Rasterised(), 1);
    EXPECT_EQ(Pixels(*again, null_), coldPixels);
    // Byte equality also requires baking to be repeatable: the same recipe and palette must write
    // an identical file.
    EXPECT_EQ(*engine::AtomicFile::ReadFile(file), good);
  }
}

// Two names share one bake, and its page lives until the last name is released. Starting from 1
// texture, the count is 2 after both bakes, still 2 after the first release and 1 after the
// second.
TEST_F(SpriteBakerTest, ReleasedSheetFreesItsTextures) {
  const std::size_t before = device_->Stats().textures;
  ASSERT_NE(baker_.BakeSheet(sheet_, palette_, "Test", *device_), nullptr);
  ASSERT_NE(baker_.BakeSheet(sheet_, palette_, "Same", *device_), nullptr);
  baker_.ReleaseSheet("Test", *device_);
  EXPECT_EQ(device_->Stats().textures, before + 1);  // "Same" still draws with the bake
  baker_.ReleaseSheet("Same", *device_);
  EXPECT_EQ(device_->Stats().textures, before);
  EXPECT_EQ(baker_.CachedCount(), 0u);
}

TEST_F(SpriteBakerTest, BakeIsRedoneWhenTheDeviceLostItsTextures) {
  const BakedSheet* first = baker_.BakeSheet(sheet_, palette_, "Test", *device_);
  ASSERT_NE(first, nullptr);
  // The id is copied out because the second bake may replace the entry that first points to.
  const engine::TextureId lost = first->textures[0];
  // Destroyed directly on the device without telling the baker, which must find out for itself
  // that its cached texture is gone.
  device_->DestroyTexture(lost);
  const BakedSheet* again = baker_.BakeSheet(sheet_, palette_, "Test", *device_);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again->textures[0], lost);
  EXPECT_EQ(engine::SpriteLibrary::I().Find("Test", "upper_arm")->texture, again->textures[0]);
  // The stale entry is replaced, not kept beside the new one.
  EXPECT_EQ(baker_.CachedCount(), 1u);
}

TEST_F(SpriteBakerTest, ErrorsNameTheSheetAndKeyPath) {
  // Lacks "skin", which the sheet's second part needs, so the bake has to fail partway with a
  // message pointing at that key.
  engine::Palette partial;
  partial.Set("outline", Color::Black());
  partial.Set("outfit_main", Color::White());
  EXPECT_EQ(baker_.BakeSheet(sheet_, partial, "Fighters/test", *device_), nullptr);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Fighters/test"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "parts[1].recipe.shapes[0].fill"));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "'skin'"));
  // A failed bake must not leave this part registered in the library.
  EXPECT_EQ(engine::SpriteLibrary::I().Find("Fighters/test", "upper_arm"), nullptr);

  // Clears earlier messages so that they cannot satisfy the next check.
  engine::Log::Clear();
  EXPECT_EQ(baker_.BakeSheetFile(kArt + "NoSuchSheet.json", palette_, "Missing", *device_), nullptr);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "NoSuchSheet.json"));

  engine::Log::Clear();
  EXPECT_FALSE(
      baker_.BakeSprite(engine::LoadSpriteRecipeFile(kArt + "Head.json"), partial, "Test", "head", *device_));
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "Test/head"));
}

// Bake, draw the sprite 1:1 into the off-screen target, read it back.
TEST_F(SpriteBakerTest, BakedSpriteRoundTripsThroughTheDevice) {
  const auto fist =
      baker_.BakeSprite(engine::LoadSpriteRecipeFile(kArt + "Fist.json"), palette_, "Test", "fist", *device_);
  ASSERT_TRUE(fist.has_value());
  const Color background{0.1f, 0.1f, 0.3f, 1};
  device_->BeginFrame(background);
  // The quad has the sprite's own pixel size, so sprite pixel (x, y) lands on target pixel (10 +
  // x, 20 + y). The palm sample at (22, 14) is thus read at (32, 34).
  device_->DrawQuad(fist->texture, Rect{10, 20, fist->pixelSize.x, fist->pixelSize.y}, fist->uv,
                    Color::White());
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  // Palm centre (box 10,8 26x24, shaded at the bottom) is lit skin; the canvas corner shows the background.
  EXPECT_TRUE(Near(PixelAt(image, 10 + 22, 20 + 14), ToRgba(*palette_.Find("skin")), 4));
  EXPECT_TRUE(Near(PixelAt(image, 10 + 1, 20 + 1), ToRgba(background), 1));
  // The wrist wrap is the sash colour.
  EXPECT_TRUE(Near(PixelAt(image, 10 + 7, 20 + 20), ToRgba(*palette_.Find("sash")), 4));
  EXPECT_TRUE(Near(PixelAt(image, 100, 100), ToRgba(background), 1));
}

TEST_F(SpriteBakerTest, AdditiveGlowBrightensWhatIsBehind) {
  const auto puff = baker_.BakeSprite(engine::LoadSpriteRecipeFile(kArt + "AuraPuff.json"), palette_, "Test",
                                      "puff", *device_);
  ASSERT_TRUE(puff.has_value());
  const Color background{0.2f, 0.1f, 0.1f, 1};
  device_->BeginFrame(background);
  device_->DrawQuad(puff->texture, Rect{0, 0, 64, 64}, puff->uv, Color::White(), engine::BlendMode::Additive);
  device_->EndFrame();
  const RgbaImage image = target_->ReadPixels();
  const Rgba behind = ToRgba(background);
  const Rgba centre = PixelAt(image, 32, 32);
  // Twenty pixels right of the centre of the 64 pixel quad, where the glow is expected to be
  // weaker but still visible.
  const Rgba rim = PixelAt(image, 32 + 20, 32);
  // Covers the three colour channels and leaves alpha out. Additive blending can only raise a
  // channel or leave it as it is.
  for (std::size_t c = 0; c < 3; ++c) {
    EXPECT_GE(centre[c], behind[c]);
    EXPECT_GE(rim[c], behind[c]);
  }
  // The background channels sum to roughly 102, so the centre must exceed about 402 out of a
  // possible 765.
  EXPECT_GT(centre[0] + centre[1] + centre[2], behind[0] + behind[1] + behind[2] + 300);
  EXPECT_GT(rim[2], behind[2] + 20);  // the ki blue shows in the glow
  EXPECT_TRUE(Near(PixelAt(image, 100, 100), behind, 1));
}

}  // namespace
}  // namespace sdlbackend::testing
