// A trimmed bake draws the same pixels as the whole canvas did on the CPU rasteriser (the path of
// every software renderer), and the disk cache keeps the trim.

#include <gtest/gtest.h>

#include <SDL.h>
#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/AtomicFile.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "platform/sdl/render/SpriteBaker.h"

namespace sdlbackend::testing {
namespace {

// The target is 120 x 90 pixels. Draw sets the camera's half height to 45, so one world unit
// covers one pixel and the placements below can be read as pixel offsets from the middle.
constexpr int kWidth = 120, kHeight = 90;

// A 48 x 40 canvas with a shaded, outlined blob off its centre and a faint ring; most of the
// canvas is empty.
nlohmann::json BlobRecipe(const char* trim) {
  nlohmann::json recipe = nlohmann::json::parse(R"({
    "canvas": [48, 40], "pivot": [0.3, 0.8], "pixelsPerUnit": 2,
    "shapes": [
      {"type": "ellipse", "center": [30, 14], "radii": [9, 6],
       "fill": {"type": "linear", "from": [21, 8], "to": [39, 20], "stops": [[0, "#f0a040"], [1, "#4060e0"]]},
       "stroke": {"color": "#202020", "width": 2}},
      {"type": "circle", "center": [22, 22], "radius": 4, "fill": "#ffffff", "opacity": 0.35}
    ]})");
  // The trim mode is the one thing that differs between two recipes from here, so a difference
  // between their pictures comes from the trim and not from the shapes.
  recipe["trim"] = trim;
  return recipe;
}

// Where and how Draw shows the sprite. The `what` text labels the case in a failure message.
struct Placement {
  const char* what;
  engine::Vector3 position;
  engine::Vector3 scale;
  float rotation;
  bool flipX;
  engine::Vector2 offset;  // texture scroll, for the sideways-scrolling case
};

// Bakes `recipe` on a fresh device and draws it as the placement says; returns the picture.
RgbaImage Draw(const nlohmann::json& recipeJson, const Placement& at) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  RgbaImage image;
  {
    SdlRenderDevice device(renderer);
    OffscreenTarget target(device, {kWidth, kHeight});
    device.SetTarget(&target);
    SpriteBaker baker;
    const engine::SpriteRecipe recipe = engine::ReadSpriteRecipe(recipeJson);
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void. A failed bake is
    // recorded and the drawing still goes on.
    EXPECT_TRUE(baker.BakeSprite(recipe, engine::Palette{}, "TrimTest", "blob", device).has_value());

    engine::Engine engine;
    engine::GameObject* camGo = engine::GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    // Half of 90 is 45 units. At 2 texels a unit the 48 texel canvas is 24 units wide, so a scale
    // of 2 makes it 48 pixels, which is the "one texel a pixel" case.
    camGo->AddComponent<engine::Camera>()->orthographicSize = kHeight / 2.0f;
    engine::GameObject* go = engine::GameObject::Create("Blob");
    go->transform()->SetPosition(at.position);
    go->transform()->SetLocalScale(at.scale);
    go->transform()->SetEulerZ(at.rotation);
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->SetSpriteByName("TrimTest/blob");
    sprite->flipX = at.flipX;
    sprite->textureOffset = at.offset;
    engine::RenderPipeline::I().Render(device, {kWidth, kHeight}, engine::Color{0.2f, 0.3f, 0.25f, 1});
    // The pixels are copied out while the target still exists; the image is declared outside the
    // block so that it outlives the device.
    image = target.ReadPixels();
    engine::Object::Destroy(camGo);
    engine::Object::Destroy(go);
    engine.Tick(0.016f);
    baker.Release(device);
  }
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  // The library is shared by the whole process, and each call bakes under the same name
  // "TrimTest/blob". Clearing it keeps the next call from finding a sprite whose device is gone.
  engine::SpriteLibrary::I().Clear();
  return image;
}

// Largest difference in any channel.
int MaxDifference(const RgbaImage& a, const RgbaImage& b) {
  // Compares byte by byte over all four channels, so 0 means identical pictures. The loop runs to
  // the size of `a`, so `b` must be at least as large; pictures from Draw share one size. Widening
  // to int keeps the sign: 10 against 250 gives 240.
  int most = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i)
    most = std::max(most, std::abs(int{a.pixels[i]} - int{b.pixels[i]}));
  return most;
}

class SpriteTrimPathsTest : public ::testing::Test {
 protected:
  // The driver hint must come before the video subsystem starts, since SDL reads it at that
  // moment. The dummy driver lets the tests run with no display.
  void SetUp() override {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    engine::SpriteLibrary::I().Clear();
  }
  void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

// At x = 900 the sprite lies far outside a view that reaches 60 units to each side, so drawing
// with this placement yields the bare clear colour, used as the reference background.
const Placement kOffScreen{"off screen", {900, 0, 0}, {1, 1, 1}, 0, false, {0, 0}};

// Pixel for pixel the trimmed quad gives the same picture, wherever it lands: its texels are
// placed from the corners as given (not as snapped to the pixel grid) and each column's texel
// from its own centre, so the smaller quad samples the same grid the whole canvas did.
TEST_F(SpriteTrimPathsTest, TrimmedBakeDrawsTheSamePixels) {
  // Each case carries its own allowed difference per channel. They are all 0, so the comparison
  // below asks for equal pictures even when turned, shrunk or placed at fractions of a pixel.
  const struct {
    Placement at;
    int tolerance;
  } cases[] = {
      {{"one texel a pixel", {0, 0, 0}, {2, 2, 1}, 0, false, {0, 0}}, 0},
      {{"one texel a pixel, moved", {-17, 9, 0}, {2, 2, 1}, 0, false, {0, 0}}, 0},
      {{"magnified off centre", {-14.3f, 6.7f, 0}, {5.5f, 5.5f, 1}, 0, false, {0, 0}}, 0},
      {{"stretched off centre", {1.37f, 2.71f, 0}, {4.1f, 1.7f, 1}, 0, false, {0, 0}}, 0},
      {{"shrunk", {3, -2, 0}, {0.7f, 0.9f, 1}, 0, false, {0, 0}}, 0},
      {{"magnified a third", {5.2f, -7.9f, 0}, {3.3f, 3.3f, 1}, 0, false, {0, 0}}, 0},
      {{"turned", {4, 2, 0}, {4, 4, 1}, 23, false, {0, 0}}, 0},
      {{"turned back and shrunk", {-9.6f, 3.3f, 0}, {0.8f, 0.8f, 1}, -37, false, {0, 0}}, 0},
  };
  // One background serves all the cases, as the clear colour does not depend on the placement.
  const RgbaImage background = Draw(BlobRecipe("none"), kOffScreen);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.at.what);
    const RgbaImage whole = Draw(BlobRecipe("none"), c.at);
    const RgbaImage trimmed = Draw(BlobRecipe("all"), c.at);
    ASSERT_EQ(whole.pixels.size(), trimmed.pixels.size());
    // Two pictures that both missed the sprite would be equal and pass the next check, so the
    // whole canvas must first differ clearly from the background.
    EXPECT_GT(MaxDifference(whole, background), 100);  // the blob is on screen
    EXPECT_LE(MaxDifference(whole, trimmed), c.tolerance);
  }
}

// The scroll is a fraction of the texture's width, so the width must survive the trim. Keeping all
// 48 columns makes 0.33 mean 15.84 texels in both bakes; a narrower texture would scroll by a
// shorter distance and wrap in another place.
TEST_F(SpriteTrimPathsTest, RowTrimmedBakeScrollsSidewaysTheSame) {
  const Placement scrolled{"scrolled a third", {2, 1, 0}, {2, 2, 1}, 0, false, {0.33f, 0}};
  EXPECT_EQ(MaxDifference(Draw(BlobRecipe("none"), scrolled), Draw(BlobRecipe("rows"), scrolled)), 0);
}

TEST_F(SpriteTrimPathsTest, NothingDrawnStaysNothing) {
  nlohmann::json empty = BlobRecipe("all");
  // Sets the opacity of both shapes to 0, replacing the ring's 0.35, so the canvas has no visible
  // texel. The trim must still leave a sprite that can be drawn, and magnifying it must add
  // nothing to the background.
  for (nlohmann::json& shape : empty["shapes"])
    shape["opacity"] = 0;
  const Placement at{"magnified", {0, 0, 0}, {4, 4, 1}, 0, false, {0, 0}};
  EXPECT_EQ(MaxDifference(Draw(empty, at), Draw(BlobRecipe("none"), kOffScreen)), 0);
}

// The baked sprites of a small sheet: a blob, one with nothing drawn, one touching its edges.
class SpriteTrimSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SpriteLibrary::I().Clear();
    // One test looks for a warning in the log, so messages left by earlier tests must not be
    // there.
    engine::Log::Clear();
    nlohmann::json sheet = {{"defaults", {{"trim", "all"}, {"pixelsPerUnit", 2}}},
                            {"parts", nlohmann::json::array()}};
    sheet["parts"].push_back({{"name", "blob"}, {"recipe", BlobRecipe("all")}});
    // A circle with opacity 0 makes a part that has a shape but draws nothing, which is a
    // different path from a recipe with visible texels.
    nlohmann::json empty = BlobRecipe("all");
    empty["shapes"] = {
        {{"type", "circle"}, {"center", {5, 5}}, {"radius", 3}, {"fill", "#ffffff"}, {"opacity", 0}}};
    sheet["parts"].push_back({{"name", "empty"}, {"recipe", empty}});
    // The rectangle fills its 20 x 10 canvas, leaving nothing to cut. This part names neither trim
    // nor pixelsPerUnit; the sheet's defaults carry them.
    sheet["parts"].push_back(
        {{"name", "full"},
         {"recipe",
          {{"canvas", {20, 10}},
           {"pivot", {0.25, 0.5}},
           {"shapes", {{{"type", "rect"}, {"box", {0, 0, 20, 10}}, {"fill", "#80ff80"}}}}}}});
    sheet_ = engine::ReadSpriteSheetRecipe(sheet);
    // mkdtemp replaces the X characters in place, so the string must be writable and folder_ is
    // set after the call. A new folder for each test keeps one test's cache files from being found
    // by another.
    std::string pattern = (std::filesystem::temp_directory_path() / "valdrome-trim-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    engine::SpriteLibrary::I().Clear();
  }

  engine::SpriteSheetRecipe sheet_;
  std::filesystem::path folder_;
  // Shared by the bakers of one test. It also hands back the pixels of its textures, which
  // FirstFormatFile needs to write a cache file by hand.
  engine::NullRenderDevice null_;
};

TEST_F(SpriteTrimSheetTest, EachPartKeepsWhatItDraws) {
  SpriteBaker baker;
  const BakedSheet* baked = baker.BakeSheet(sheet_, engine::Palette{}, "Trim", null_);
  ASSERT_NE(baked, nullptr);
  // The sprites come in the order the parts were added: blob, empty, full.
  ASSERT_EQ(baked->sprites.size(), 3u);
  const engine::Sprite& blob = baked->sprites[0];
  EXPECT_LT(blob.pixelSize.x, 48.0f);
  EXPECT_LT(blob.pixelSize.y, 40.0f);
  const engine::Sprite& empty = baked->sprites[1];
  // An empty part shrinks to one texel and not to zero, and it stays in the library, so looking it
  // up by name still works.
  EXPECT_EQ(empty.pixelSize, (engine::Vector2{1, 1}));
  EXPECT_NE(engine::SpriteLibrary::I().Find("Trim", "empty"), nullptr);
  const engine::Sprite& full = baked->sprites[2];
  EXPECT_EQ(full.pixelSize, (engine::Vector2{20, 10}));
  // With nothing cut off, the pivot must come through exactly as the recipe gave it.
  EXPECT_EQ(full.pivot, (engine::Vector2{0.25f, 0.5f}));
}

TEST_F(SpriteTrimSheetTest, WarmCacheKeepsTheTrim) {
  SpriteBaker cold;
  cold.SetDiskCache(folder_);
  const BakedSheet* first = cold.BakeSheet(sheet_, engine::Palette{}, "Trim", null_);
  ASSERT_NE(first, nullptr);
  // A second baker has nothing in memory from the first, so its one disk hit shows that the sheet
  // came from the file. Pivot and uv are compared as well as size, because a file that lost the
  // cut would bring back a wrong pivot.
  SpriteBaker warm;
  warm.SetDiskCache(folder_);
  const BakedSheet* again = warm.BakeSheet(sheet_, engine::Palette{}, "Trim", null_);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(warm.DiskHits(), 1);
  ASSERT_EQ(again->sprites.size(), first->sprites.size());
  for (std::size_t i = 0; i < first->sprites.size(); ++i) {
    EXPECT_EQ(again->sprites[i].pixelSize, first->sprites[i].pixelSize);
    EXPECT_EQ(again->sprites[i].pivot, first->sprites[i].pivot);
    EXPECT_EQ(again->sprites[i].uv, first->sprites[i].uv);
  }
}

// What the cache wrote before parts were trimmed: five numbers a part and no kept-region offset.
std::string FirstFormatFile(const BakedSheet& baked, engine::NullRenderDevice& device) {
  // Order of the bytes: an 8 character mark, an 8 byte key, the counts of pages and sprites, the
  // page sizes, five numbers for each sprite, the raw pixels and an 8 byte sum.
  std::string out("VDSHEET1", 8);
  // Appends the four bytes as they lie in memory, so the file has the byte order of the machine
  // running the test.
  const auto put32 = [&out](std::uint32_t v) { out.append(reinterpret_cast<const char*>(&v), 4); };
  const std::uint64_t key = 0;
  out.append(reinterpret_cast<const char*>(&key), 8);
  put32(static_cast<std::uint32_t>(baked.textures.size()));
  put32(static_cast<std::uint32_t>(baked.sprites.size()));
  for (const engine::IntSize& page : baked.pageSizes) {
    put32(static_cast<std::uint32_t>(page.width));
    put32(static_cast<std::uint32_t>(page.height));
  }
  for (const engine::Sprite& sprite : baked.sprites) {
    // The page number. Each sprite is written as lying on page 0, and the lines below scale uv by
    // that page's size to get texels: 0.25 on a page 64 wide gives 16.
    put32(0);
    put32(static_cast<std::uint32_t>(sprite.uv.x * static_cast<float>(baked.pageSizes[0].width)));
    put32(static_cast<std::uint32_t>(sprite.uv.y * static_cast<float>(baked.pageSizes[0].height)));
    put32(static_cast<std::uint32_t>(sprite.pixelSize.x));
    put32(static_cast<std::uint32_t>(sprite.pixelSize.y));
  }
  for (engine::TextureId texture : baked.textures) {
    const std::vector<std::uint8_t>& pixels = *device.TexturePixels(texture);
    out.append(reinterpret_cast<const char*>(pixels.data()), pixels.size());
  }
  const std::uint64_t sum = 0;
  out.append(reinterpret_cast<const char*>(&sum), 8);
  return out;
}

TEST_F(SpriteTrimSheetTest, FirstFormatFileIsBakedAgain) {
  SpriteBaker baker;
  baker.SetDiskCache(folder_);
  const BakedSheet* baked = baker.BakeSheet(sheet_, engine::Palette{}, "Trim", null_);
  ASSERT_NE(baked, nullptr);
  const std::filesystem::path file = baker.DiskCacheFile(sheet_, engine::Palette{});
  // The good file is read before it is overwritten, to be compared with what the second baker
  // writes.
  const std::string current = *engine::AtomicFile::ReadFile(file);
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the next baker opens the file.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << FirstFormatFile(*baked, null_);

  SpriteBaker next;
  next.SetDiskCache(folder_);
  const BakedSheet* again = next.BakeSheet(sheet_, engine::Palette{}, "Trim", null_);
  ASSERT_NE(again, nullptr);
  // The old file must count as a miss: the sheet is rasterised once, a warning is logged, and the
  // file is replaced by the same bytes as before, which also shows that baking the same sheet
  // twice gives the same result.
  EXPECT_EQ(next.DiskHits(), 0);
  EXPECT_EQ(next.Rasterised(), 1);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Warning, "not a sheet cache file"));
  EXPECT_EQ(*engine::AtomicFile::ReadFile(file), current);
}

}  // namespace
}  // namespace sdlbackend::testing
