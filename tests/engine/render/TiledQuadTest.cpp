// A repeated or scrolled picture cut into pieces that each show one unbroken part of it, and the
// sprite renderer drawing those pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TiledQuad.h"

namespace engine {
namespace {

::testing::AssertionResult SameRect(const Rect& a, const Rect& b) {
  // An absolute tolerance, needed because edges such as 1/3 have no exact float value.
  constexpr float kEps = 1e-4f;
  if (std::abs(a.x - b.x) < kEps && std::abs(a.y - b.y) < kEps && std::abs(a.w - b.w) < kEps &&
      std::abs(a.h - b.h) < kEps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "{" << a.x << "," << a.y << "," << a.w << "," << a.h << "} vs {"
                                       << b.x << "," << b.y << "," << b.w << "," << b.h << "}";
}

TEST(TiledQuadTest, PiecesShowUnbrokenPartsOfThePicture) {
  struct Case {
    const char* what;
    Vector2 tiling, offset;
    // Both rects are x, y, width, height: place in fractions of the whole quad, uv in fractions of
    // the picture.
    std::vector<QuadPiece> pieces;  // {place, uv}
  };
  // A cut falls wherever the picture coordinate crosses a whole number. With tiling 1.5 and offset
  // 0.5 the quad shows 0.5 to 2, so the crossing at 1 lies (1 - 0.5) / 1.5 = 1/3 of the way
  // across. Whole turns drop out: 3.25 gives the pieces of 0.25, and -0.25 starts at 0.75. Pieces
  // are compared by index, so their order counts: along x first, then the next row in y.
  const Case cases[] = {
      {"plain", {1, 1}, {0, 0}, {{{0, 0, 1, 1}, {0, 0, 1, 1}}}},
      {"shifted a quarter",
       {1, 1},
       {0.25f, 0},
       {{{0, 0, 0.75f, 1}, {0.25f, 0, 0.75f, 1}}, {{0.75f, 0, 0.25f, 1}, {0, 0, 0.25f, 1}}}},
      {"shifted by whole turns",
       {1, 1},
       {3.25f, 0},
       {{{0, 0, 0.75f, 1}, {0.25f, 0, 0.75f, 1}}, {{0.75f, 0, 0.25f, 1}, {0, 0, 0.25f, 1}}}},
      {"shifted back",
       {1, 1},
       {-0.25f, 0},
       {{{0, 0, 0.25f, 1}, {0.75f, 0, 0.25f, 1}}, {{0.25f, 0, 0.75f, 1}, {0, 0, 0.75f, 1}}}},
      {"twice across", {2, 1}, {0, 0}, {{{0, 0, 0.5f, 1}, {0, 0, 1, 1}}, {{0.5f, 0, 0.5f, 1}, {0, 0, 1, 1}}}},
      {"one and a half across, shifted",
       {1.5f, 1},
       {0.5f, 0},
       {{{0, 0, 1.0f / 3, 1}, {0.5f, 0, 0.5f, 1}}, {{1.0f / 3, 0, 2.0f / 3, 1}, {0, 0, 1, 1}}}},
      {"shifted both ways",
       {1, 1},
       {0.5f, 0.25f},
       {{{0, 0, 0.5f, 0.75f}, {0.5f, 0.25f, 0.5f, 0.75f}},
        {{0.5f, 0, 0.5f, 0.75f}, {0, 0.25f, 0.5f, 0.75f}},
        {{0, 0.75f, 0.5f, 0.25f}, {0.5f, 0, 0.5f, 0.25f}},
        {{0.5f, 0.75f, 0.5f, 0.25f}, {0, 0, 0.5f, 0.25f}}}},
      {"no tiling counts as one", {0, 1}, {0, 0}, {{{0, 0, 1, 1}, {0, 0, 1, 1}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<QuadPiece> pieces;
    SplitTiledQuad(c.tiling, c.offset, pieces);
    // Stops here on a wrong count, since the loop below indexes both lists with the same i.
    ASSERT_EQ(pieces.size(), c.pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_TRUE(SameRect(pieces[i].place, c.pieces[i].place)) << "piece " << i;
      EXPECT_TRUE(SameRect(pieces[i].uv, c.pieces[i].uv)) << "piece " << i;
    }
  }
}

TEST(TiledQuadTest, ALongScrollStillCutsCleanly) {
  std::vector<QuadPiece> pieces;
  SplitTiledQuad({1, 1}, {123456.75f, 0}, pieces);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_NEAR(pieces[0].place.w + pieces[1].place.w, 1, 1e-4f);
  // Near 123456 neighbouring floats are 1/128 apart, about 0.008, so the start within the picture
  // is held only to 0.01, while the two widths must still add up to one.
  EXPECT_NEAR(pieces[0].uv.x, 0.75f, 1e-2f);
}

// The sprite renderer draws a scrolled or repeated sprite as one quad per piece, side by side
// over the sprite's own area.
TEST(TiledQuadTest, ATiledSpriteDrawsItsPiecesOverItsArea) {
  struct Case {
    const char* what;
    Vector2 tiling, offset;
    int quads;
  };
  // The count is columns times rows. Tiling 3 with offset 0.5 shows 0.5 to 3.5, which crosses 1, 2
  // and 3 and so gives four columns; with two rows that makes 8 quads.
  const Case cases[] = {
      {"plain", {1, 1}, {0, 0}, 1},
      {"scrolled", {1, 1}, {0.3f, 0}, 2},
      {"repeated three times", {3, 1}, {0, 0}, 3},
      {"repeated and scrolled", {3, 2}, {0.5f, 0}, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Engine engine;
    NullRenderDevice device({200, 100});
    Sprite picture;
    picture.texture = device.CreateTexture(4, 4, nullptr);
    // The drawn area follows this size and not the 4 by 4 texture.
    picture.pixelSize = {40, 20};
    GameObject* camGo = GameObject::Create("Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the visible height, so 100 units fill the 100 pixel high target and one unit is one
    // pixel.
    cam->orthographicSize = 50;
    auto* sprite = GameObject::Create("Layer")->AddComponent<SpriteRenderer>();
    sprite->sprite = &picture;
    sprite->textureTiling = c.tiling;
    sprite->textureOffset = c.offset;
    RenderPipeline::I().Render(device, {200, 100}, Color::Black());
    std::vector<Rect> quads;
    for (const DrawRecord& d : device.Draws()) {
      if (d.kind == DrawKind::Triangles) quads.push_back(d.bounds);
    }
    ASSERT_EQ(quads.size(), static_cast<std::size_t>(c.quads));
    // Together they cover the sprite's 40 x 20 units (a pixel each) around the middle, no more.
    float area = 0, left = 1e9f, right = -1e9f;
    for (const Rect& q : quads) {
      area += q.w * q.h;
      left = std::min(left, q.x);
      right = std::max(right, q.Right());
    }
    // Overlapping pieces would raise the sum above 800 and gaps would lower it. The sprite is
    // centred at pixel 100 and is 40 wide, hence the edges at 80 and 120.
    EXPECT_NEAR(area, 40 * 20, 0.5f);
    EXPECT_NEAR(left, 80, 1e-3f);
    EXPECT_NEAR(right, 120, 1e-3f);
    // The sprite renderer points at the local picture, which is destroyed before engine is, so the
    // objects are destroyed and a tick is run while that pointer is still valid.
    Object::Destroy(camGo);
    Object::Destroy(sprite->gameObject());
    engine.Tick(0.016f);
  }
}

}  // namespace
}  // namespace engine
