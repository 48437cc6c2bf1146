/*
 * Makes draw and texture calls on a device that keeps a record instead of showing pixels, then
 * reads that record back. BeginFrame starts a new list of draws, and each accepted draw is stored
 * with the blend mode, clip, tag and viewport in force at that moment. Rejected calls leave no
 * record and show up only in Log, which is shared by the whole process and therefore cleared
 * around the checks. Textures live outside the frame cycle and stay until they are destroyed.
 */
#include "engine/render/NullRenderDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextEstimate.h"

namespace engine {
namespace {

// GoogleTest builds a new fixture for each test, so texture ids, the frame count and the draw list
// start afresh with device_.
class NullRenderDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Several tests provoke errors on purpose, so echo is off while they run and turned on again
    // in TearDown for whatever runs next. The clear lets error counts start at zero.
    Log::SetEcho(false);
    Log::Clear();
  }
  void TearDown() override { Log::SetEcho(true); }

  NullRenderDevice device_;
};

TEST_F(NullRenderDeviceTest, RecordsCallsInOrderWithBlendClipAndTag) {
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const TextureId texture = device_.CreateTexture(4, 4, white.data());
  const std::array<Vertex, 3> triangle = {Vertex{{5, 6}, Color::White()}, Vertex{{50, 6}, Color::White()},
                                          Vertex{{5, 40}, Color::White()}};

  // Starting a frame records a Clear draw, so draws[0] is this call and the four draws below
  // follow at 1 to 4.
  device_.BeginFrame(Color{0.1f, 0.2f, 0.3f, 1});
  device_.SetDebugTag("sky");
  device_.FillRect({0, 0, 1280, 360}, Color{0.4f, 0.6f, 0.9f, 1});
  // Set before the glow tag and lifted only after the outline draw, so exactly those two records
  // carry it.
  device_.SetClipRect(IntRect{10, 20, 300, 100});
  device_.SetDebugTag("glow");
  device_.DrawQuad(texture, Rect{100, 50, 32, 32}, Rect{0, 0, 0.5f, 0.5f}, Color::White(),
                   BlendMode::Additive);
  device_.SetDebugTag("outline");
  // With no index list the three vertices are taken in order as one triangle, so the record has 3
  // vertices and 0 indices. Rectangles and quads are recorded as 4 vertices and 6 indices.
  device_.DrawTriangles(texture, triangle, {}, BlendMode::Silhouette);
  device_.SetClipRect(std::nullopt);
  device_.SetDebugTag("banner");
  device_.DrawText({48, true}, "READY", {640, 200}, Color::White(), TextAlign::Center, VerticalAlign::Middle,
                   0);
  device_.EndFrame();

  struct Expected {
    DrawKind kind;
    const char* tag;
    BlendMode blend;
    std::optional<IntRect> clip;
    TextureId texture;
    int vertices, indices;
    Vector2 firstVertex;
  };
  const Expected expected[] = {
      {DrawKind::Clear, "", BlendMode::Normal, std::nullopt, kNoTexture, 0, 0, {0, 0}},
      {DrawKind::Triangles, "sky", BlendMode::Normal, std::nullopt, kNoTexture, 4, 6, {0, 0}},
      {DrawKind::Triangles, "glow", BlendMode::Additive, IntRect{10, 20, 300, 100}, texture, 4, 6, {100, 50}},
      {DrawKind::Triangles,
       "outline",
       BlendMode::Silhouette,
       IntRect{10, 20, 300, 100},
       texture,
       3,
       0,
       {5, 6}},
      {DrawKind::Text, "banner", BlendMode::Normal, std::nullopt, kNoTexture, 0, 0, {0, 0}},
  };
  const std::vector<DrawRecord>& draws = device_.Draws();
  // Must stop the test on a mismatch: the loop runs over draws and would read past the end of
  // expected if there were more of them.
  ASSERT_EQ(draws.size(), std::size(expected));
  for (std::size_t i = 0; i < draws.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(draws[i].kind, expected[i].kind);
    EXPECT_EQ(draws[i].tag, expected[i].tag);
    EXPECT_EQ(draws[i].blend, expected[i].blend);
    EXPECT_EQ(draws[i].clip, expected[i].clip);
    EXPECT_EQ(draws[i].texture, expected[i].texture);
    EXPECT_EQ(draws[i].vertexCount, expected[i].vertices);
    EXPECT_EQ(draws[i].indexCount, expected[i].indices);
    EXPECT_EQ(draws[i].firstVertex, expected[i].firstVertex);
  }
  // The extra parentheses keep the commas inside the braces from being read as macro argument
  // separators.
  EXPECT_EQ(draws[0].color, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_EQ(draws[1].bounds, (Rect{0, 0, 1280, 360}));
  EXPECT_EQ(draws[2].bounds, (Rect{100, 50, 32, 32}));
  EXPECT_EQ(draws[4].text, "READY");
  EXPECT_EQ(draws[4].font, (FontRequest{48, true}));
  // The sky, glow and outline draws; the clear and the text are other kinds.
  EXPECT_EQ(device_.CountDraws(DrawKind::Triangles), 3u);
  // FindText matches any part of the text, so EAD finds READY. It returns null when nothing
  // matches, hence the ASSERT before the pointer is used.
  ASSERT_NE(device_.FindText("EAD"), nullptr);
  EXPECT_EQ(device_.FindText("EAD")->tag, "banner");
  EXPECT_EQ(device_.FindText("FIGHT"), nullptr);
  EXPECT_EQ(Log::Count(LogLevel::Error), 0u);
}

TEST_F(NullRenderDeviceTest, EachFrameStartsAFreshRecord) {
  device_.SetViewport(IntRect{0, 0, 640, 360});
  device_.BeginFrame(Color::Black());
  // Clip and tag are deliberately left set at the end of this frame, so the next one would show
  // them if they carried over.
  device_.SetClipRect(IntRect{1, 2, 3, 4});
  device_.SetDebugTag("old");
  device_.FillRect({0, 0, 1, 1}, Color::White());
  device_.EndFrame();
  ASSERT_EQ(device_.Draws().size(), 2u);

  device_.BeginFrame(Color::White());
  device_.FillRect({0, 0, 1, 1}, Color::White());
  device_.EndFrame();
  // Still two, the clear and the rectangle. If the first frame's records were kept there would be
  // four.
  ASSERT_EQ(device_.Draws().size(), 2u);
  EXPECT_EQ(device_.FrameCount(), 2);
  EXPECT_EQ(device_.Draws()[0].color, Color::White());
  // Clip and tag reset with the frame; the viewport stays.
  EXPECT_EQ(device_.Draws()[1].clip, std::nullopt);
  EXPECT_EQ(device_.Draws()[1].tag, "");
  EXPECT_EQ(device_.Draws()[1].viewport, (IntRect{0, 0, 640, 360}));
}

TEST_F(NullRenderDeviceTest, InvalidDrawsAreLoggedAndNotRecorded) {
  // An id that was once valid, unlike kNoTexture, which is accepted and means an untextured draw.
  const TextureId gone = device_.CreateTexture(2, 2, nullptr);
  device_.DestroyTexture(gone);
  const std::array<Vertex, 4> quad = {Vertex{{0, 0}, Color::White()}, Vertex{{1, 0}, Color::White()},
                                      Vertex{{1, 1}, Color::White()}, Vertex{{0, 1}, Color::White()}};
  // Four vertices allow indices 0 to 3, so 4 is the first one out of range. The count of three is
  // fine, which leaves the range as the only error.
  const std::array<int, 3> badIndices = {0, 1, 4};
  // Each index is in range, but four of them do not divide into triangles.
  const std::array<int, 4> shortIndices = {0, 1, 2, 3};
  struct Case {
    const char* name;
    TextureId texture;
    // The spans only point at the arrays above, which must outlive the cases.
    std::span<const Vertex> vertices;
    std::span<const int> indices;
    const char* logged;
  };
  // Corners are counted from the indices if there are any, otherwise from the vertices, and must
  // be a multiple of three above zero. The last case takes only three vertices so that the texture
  // is its only error.
  const Case cases[] = {
      {"four loose vertices", kNoTexture, quad, {}, "4 corners do not make whole triangles"},
      {"four indices", kNoTexture, quad, shortIndices, "4 corners do not make whole triangles"},
      {"nothing", kNoTexture, {}, {}, "0 corners"},
      {"index past the end", kNoTexture, quad, badIndices, "index 4 out of range for 4 vertices"},
      {"destroyed texture", gone, std::span<const Vertex>(quad).first(3), {}, "unknown texture"},
  };
  device_.BeginFrame(Color::Black());
  device_.SetDebugTag("fx");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first two cases expect the same message, so without this clear the second would pass on
    // the first one's entry.
    Log::Clear();
    device_.DrawTriangles(c.texture, c.vertices, c.indices, BlendMode::Normal);
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.logged));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "tag 'fx'"));
  }
  EXPECT_EQ(device_.Draws().size(), 1u);  // only the clear
  device_.EndFrame();

  Log::Clear();
  // The frame has ended, so this call and the next are refused with one error each.
  device_.FillRect({0, 0, 4, 4}, Color::White());
  device_.DrawText({}, "late", {0, 0}, Color::White(), TextAlign::Left, VerticalAlign::Top, 0);
  EXPECT_EQ(Log::Count(LogLevel::Error), 2u);
  EXPECT_TRUE(Log::Contains(LogLevel::Error, "DrawText: called outside BeginFrame/EndFrame"));
}

TEST_F(NullRenderDeviceTest, TexturesKeepTheirPixels) {
  // Four bytes per pixel, rows from the top: a row is 12 bytes and the whole picture 24.
  const std::vector<std::uint8_t> red = {255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255,
                                         255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255};  // 3x2
  const TextureId a = device_.CreateTexture(3, 2, red.data());
  const TextureId b = device_.CreateTexture(1, 1, nullptr);
  EXPECT_NE(a, kNoTexture);
  EXPECT_NE(a, b);
  EXPECT_EQ(device_.TextureSize(a), (IntSize{3, 2}));
  EXPECT_EQ(*device_.TexturePixels(b), (std::vector<std::uint8_t>{0, 0, 0, 0}));

  const std::array<std::uint8_t, 8> blue = {0, 0, 255, 255, 0, 0, 255, 128};  // a 1x2 column
  // Replaces the right-hand column. Pixel (2, 0) starts at byte 2 * 4 = 8 and pixel (2, 1) at 12 +
  // 2 * 4 = 20, the two places checked below.
  ASSERT_TRUE(device_.UpdateTexture(a, IntRect{2, 0, 1, 2}, blue.data()));
  const std::vector<std::uint8_t>& pixels = *device_.TexturePixels(a);
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + 8, pixels.begin() + 12),
            (std::vector<std::uint8_t>{0, 0, 255, 255}));
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + 20, pixels.begin() + 24),
            (std::vector<std::uint8_t>{0, 0, 255, 128}));
  // Pixel (0, 1) follows directly after (2, 0) in memory. It would turn blue if the update copied
  // its 8 bytes in one run instead of stepping by the row length.
  EXPECT_EQ(std::vector<std::uint8_t>(pixels.begin() + 12, pixels.begin() + 16),
            (std::vector<std::uint8_t>{255, 0, 0, 255}));

  // Columns 2 and 3 are asked for, but the texture is 3 wide and ends at column 2.
  EXPECT_FALSE(device_.UpdateTexture(a, IntRect{2, 1, 2, 1}, blue.data()));
  EXPECT_FALSE(device_.UpdateTexture(999, IntRect{0, 0, 1, 1}, blue.data()));
  EXPECT_EQ(device_.CreateTexture(0, 4, nullptr), kNoTexture);
  // One error for each of the three refused calls, and none from the valid ones before them.
  EXPECT_EQ(Log::Count(LogLevel::Error), 3u);

  // Do not use the pixels reference from here on: the device no longer offers this texture's
  // bytes.
  device_.DestroyTexture(a);
  EXPECT_EQ(device_.TextureSize(a), (IntSize{0, 0}));
  EXPECT_EQ(device_.TexturePixels(a), nullptr);
  EXPECT_EQ(device_.TextureCount(), 1u);
  // Ids are not handed out again.
  EXPECT_NE(device_.CreateTexture(1, 1, nullptr), a);
}

TEST_F(NullRenderDeviceTest, TextureBytesAreCountedByKindUntilDestroyed) {
  const TextureId sprite = device_.CreateTexture(3, 2, nullptr);
  const TextureId target = device_.CreateTexture(4, 4, nullptr, TextureKind::RenderTarget);
  // Width times height times 4 bytes: 3 * 2 * 4 = 24, and 4 * 4 * 4 = 64 for the render target.
  // Without a kind argument a texture counts as Sprite.
  EXPECT_EQ(device_.textureMemory().Bytes(TextureKind::Sprite), 24u);
  EXPECT_EQ(device_.textureMemory().Bytes(TextureKind::RenderTarget), 64u);
  EXPECT_EQ(device_.textureMemory().Bytes(TextureKind::Glyph), 0u);
  device_.DestroyTexture(sprite);
  device_.DestroyTexture(sprite);  // a second time changes nothing
  EXPECT_EQ(device_.textureMemory().Bytes(TextureKind::Sprite), 0u);
  EXPECT_EQ(device_.textureMemory().Total(), 64u);
  device_.DestroyTexture(target);
  EXPECT_EQ(device_.textureMemory().Total(), 0u);
}

TEST_F(NullRenderDeviceTest, TextBoundsFollowAnchorAndWrap) {
  // "Hi there" at size 20: 11 px per character, 24 px per line; 8 characters = 88 px.
  struct Case {
    TextAlign align;
    VerticalAlign vertical;
    float wrap;
    Rect bounds;
  };
  // The anchor is (100, 50). Centred, the box starts at 100 - 44 = 56 and 50 - 12 = 38; right and
  // bottom give 100 - 88 = 12 and 50 - 24 = 26. A wrap of 60 is too narrow for 88, so the text
  // breaks into Hi and there: 5 * 11 = 55 wide, two lines or 48 high, starting at 100 - 27.5 =
  // 72.5.
  const Case cases[] = {
      {TextAlign::Left, VerticalAlign::Top, 0, {100, 50, 88, 24}},
      {TextAlign::Center, VerticalAlign::Middle, 0, {56, 38, 88, 24}},
      {TextAlign::Right, VerticalAlign::Bottom, 0, {12, 26, 88, 24}},
      {TextAlign::Center, VerticalAlign::Top, 60, {72.5f, 50, 55, 48}},
  };
  for (const Case& c : cases) {
    device_.BeginFrame(Color::Black());
    device_.DrawText({20, false}, "Hi there", {100, 50}, Color::White(), c.align, c.vertical, c.wrap);
    device_.EndFrame();
    const DrawRecord& text = device_.Draws().back();
    EXPECT_EQ(text.bounds, c.bounds);
    EXPECT_EQ(text.align, c.align);
    EXPECT_EQ(text.vertical, c.vertical);
    EXPECT_EQ(text.wrapWidth, c.wrap);
    // Layout code measures before it draws, so both must agree. Measuring also works here after
    // the frame has ended.
    EXPECT_EQ(device_.MeasureText({20, false}, "Hi there", c.wrap), Vector2(c.bounds.w, c.bounds.h));
  }
}

}  // namespace
}  // namespace engine
