/*
 * Checks the geometry of filled images at two levels. The first tests call BuildImageMesh directly
 * and compare vertices, texture coordinates and indices with values worked out by hand for bar
 * fills, radial fills and the empty and full limits. The last test draws whole images through a
 * canvas and reads the recorded draws, which adds window scaling and aspect fitting. Canvas
 * positions have y up, while texture coordinates and device bounds have y down, so expected values
 * flip between the two.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "UITestUtil.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/ImageMesh.h"

using namespace engine;
using namespace engine::uitest;

namespace {

std::vector<Vector2> Positions(const std::vector<Vertex>& v) {
  std::vector<Vector2> out;
  for (const Vertex& x : v)
    out.push_back(x.position);
  return out;
}

// The size check comes first because a fatal assertion leaves this helper at once, which keeps the
// indexing below inside both vectors. Order matters: points are compared pairwise, not as a set.
void ExpectPoints(const std::vector<Vector2>& actual, const std::vector<Vector2>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_NEAR(actual[i].x, expected[i].x, 1e-3) << "vertex " << i;
    EXPECT_NEAR(actual[i].y, expected[i].y, 1e-3) << "vertex " << i;
  }
}

struct BarCase {
  const char* name;
  FillMethod method;
  // The meaning depends on the method: 0 is left or bottom, 1 is right or top.
  int origin;
  float amount;
  CanvasRect visible;  // of the 200×100 rect at the origin
  // Part of the texture that stays visible, with y counted down from the top. The bottom 40% of
  // the bar therefore starts at 0.6 and is 0.4 high.
  Rect uv;
};

TEST(ImageMeshTest, BarFillsCutTheQuadAtTheFillLineAndCropTheTexture) {
  const BarCase cases[] = {
      {"left quarter", FillMethod::Horizontal, 0, 0.25f, {{0, 0}, {50, 100}}, {0, 0, 0.25f, 1}},
      {"right quarter", FillMethod::Horizontal, 1, 0.25f, {{150, 0}, {200, 100}}, {0.75f, 0, 0.25f, 1}},
      {"bottom 40%", FillMethod::Vertical, 0, 0.4f, {{0, 0}, {200, 40}}, {0, 0.6f, 1, 0.4f}},
      {"top 40%", FillMethod::Vertical, 1, 0.4f, {{0, 60}, {200, 100}}, {0, 0, 1, 0.4f}},
  };
  for (const BarCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageMeshParams p;
    p.rect = {{0, 0}, {200, 100}};
    p.type = ImageType::Filled;
    p.fillMethod = c.method;
    p.fillOrigin = c.origin;
    p.fillAmount = c.amount;
    std::vector<Vertex> v;
    std::vector<int> idx;
    BuildImageMesh(p, v, idx);
    // Screen order: top-left, top-right, bottom-right, bottom-left.
    ExpectPoints(Positions(v), {{c.visible.min.x, c.visible.max.y},
                                {c.visible.max.x, c.visible.max.y},
                                {c.visible.max.x, c.visible.min.y},
                                {c.visible.min.x, c.visible.min.y}});
    // Vertices 0 and 2 are opposite corners, top-left and bottom-right, so together they fix the
    // whole texture crop. For the bottom 40% they read (0, 0.6) and (1, 1).
    EXPECT_NEAR(v[0].uv.x, c.uv.x, 1e-5);
    EXPECT_NEAR(v[0].uv.y, c.uv.y, 1e-5);
    EXPECT_NEAR(v[2].uv.x, c.uv.Right(), 1e-5);
    EXPECT_NEAR(v[2].uv.y, c.uv.Bottom(), 1e-5);
    EXPECT_THAT(idx, ::testing::ElementsAre(0, 1, 2, 0, 2, 3));
  }
}

struct RadialCase {
  const char* name;
  CanvasRect rect;
  FillOrigin360 origin;
  bool clockwise;
  float amount;
  // Starts on the edge at the fill origin, includes each corner the sweep passes or ends on, and
  // stops where the fill angle meets the edge.
  std::vector<Vector2> rim;  // after the centre vertex
};

TEST(ImageMeshTest, RadialFillIsAFanWhoseRimFollowsTheEdgesThroughTheCorners) {
  const CanvasRect square{{-50, -50}, {50, 50}};
  // 0.3 of a turn is 108° counter-clockwise from the right. The ray reaches y = 50 at x = 50 *
  // cot(108°), about -16.25, so the rim runs past the top-right corner and ends left of the
  // middle.
  const float x108 =
      50 * std::cos(108 * kDegToRad) / std::sin(108 * kDegToRad);  // where 108° meets the top edge
  const RadialCase cases[] = {
      {"eighth from top, clockwise", square, FillOrigin360::Top, true, 0.125f, {{0, 50}, {50, 50}}},
      {"quarter from top, clockwise", square, FillOrigin360::Top, true, 0.25f, {{0, 50}, {50, 50}, {50, 0}}},
      {"half from bottom, clockwise",
       square,
       FillOrigin360::Bottom,
       true,
       0.5f,
       {{0, -50}, {-50, -50}, {-50, 50}, {0, 50}}},
      {"0.3 from right, counter-clockwise",
       square,
       FillOrigin360::Right,
       false,
       0.3f,
       {{50, 0}, {50, 50}, {x108, 50}}},
      // Angles are taken as if the rect were square: an eighth still ends in the corner.
      {"wide rect, eighth from top",
       {{0, 0}, {200, 100}},
       FillOrigin360::Top,
       true,
       0.125f,
       {{100, 100}, {200, 100}}},
  };
  for (const RadialCase& c : cases) {
    SCOPED_TRACE(c.name);
    ImageMeshParams p;
    p.rect = c.rect;
    p.type = ImageType::Filled;
    p.fillMethod = FillMethod::Radial360;
    p.fillOrigin = static_cast<int>(c.origin);
    p.fillClockwise = c.clockwise;
    p.fillAmount = c.amount;
    std::vector<Vertex> v;
    std::vector<int> idx;
    BuildImageMesh(p, v, idx);
    std::vector<Vector2> expected{c.rect.center()};
    expected.insert(expected.end(), c.rim.begin(), c.rim.end());
    ExpectPoints(Positions(v), expected);
    // A fan: (centre, i, i + 1) for each rim segment.
    ASSERT_EQ(idx.size(), 3 * (c.rim.size() - 1));
    // Rim point t is vertex t + 1, because the centre takes index 0. Four rim points, as in the
    // half fill, give three triangles and nine indices.
    for (std::size_t t = 0; t + 1 < c.rim.size(); ++t) {
      EXPECT_EQ(idx[3 * t], 0);
      EXPECT_EQ(idx[3 * t + 1], static_cast<int>(t + 1));
      EXPECT_EQ(idx[3 * t + 2], static_cast<int>(t + 2));
    }
    // Texture coordinates follow the positions (the centre samples the middle of the texture).
    EXPECT_NEAR(v[0].uv.x, 0.5f, 1e-5);
    EXPECT_NEAR(v[0].uv.y, 0.5f, 1e-5);
  }
}

TEST(ImageMeshTest, EmptyAndFullFills) {
  ImageMeshParams p;
  p.rect = {{0, 0}, {10, 10}};
  p.type = ImageType::Filled;
  p.fillMethod = FillMethod::Radial360;
  std::vector<Vertex> v;
  std::vector<int> idx;
  // A negative amount must behave like zero and produce no geometry at all.
  for (float amount : {0.0f, -1.0f}) {
    p.fillAmount = amount;
    BuildImageMesh(p, v, idx);
    EXPECT_TRUE(v.empty());
    EXPECT_TRUE(idx.empty());
  }
  // A full radial fill comes out with the counts of a plain quad. A fan would need at least five
  // vertices, the centre and four corners.
  p.fillAmount = 1.0f;
  BuildImageMesh(p, v, idx);
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ(idx.size(), 6u);
}

class ImageDrawTest : public UITest {
 protected:
  // The sprite library is reached through a global instance, so a sprite added by one test would
  // otherwise still be there for the next.
  void TearDown() override { SpriteLibrary::I().Clear(); }
};

TEST_F(ImageDrawTest, FilledAndAspectPreservingImagesReachTheDeviceScaledToTheWindow) {
  Canvas* canvas = MakeCanvas("HUD");
  Image* hp = MakeImage(T(canvas), "IMG_HP", {640, 360}, {200, 40});
  // The fill method and origin are left at their defaults, which the bounds below expect to be
  // horizontal and from the left.
  hp->type = ImageType::Filled;
  hp->fillAmount = 0.5f;
  Image* cooldown = MakeImage(T(canvas), "IMG_COOLDOWN", {100, 100}, {80, 80});
  cooldown->type = ImageType::Filled;
  cooldown->fillMethod = FillMethod::Radial360;
  cooldown->fillOrigin = static_cast<int>(FillOrigin360::Top);
  cooldown->fillAmount = 0.25f;

  Sprite portrait;
  portrait.name = "portrait";
  portrait.pixelSize = {100, 50};
  SpriteLibrary::I().Add("Avatars", portrait);
  Image* avatar = MakeImage(T(canvas), "IMG_AVATAR", {1000, 500}, {200, 200});
  avatar->SetSpriteByName("Avatars/portrait");
  avatar->preserveAspect = true;

  // The canvas is 1280×720 units, so this window gives a scale of 1.5 on both axes.
  device.SetOutputSize({1920, 1080});
  output = {1920, 1080};
  DrawFrame();
  const DrawRecord* bar = FindDraw("IMG_HP");
  ASSERT_NE(bar, nullptr);
  // The image spans x 540 to 740 on the canvas. Half filled it keeps 540 to 640, which is 810 to
  // 960 in pixels.
  EXPECT_NEAR(bar->bounds.x, (640 - 100) * 1.5f, 1e-3);
  EXPECT_NEAR(bar->bounds.w, 100 * 1.5f, 1e-3);
  const DrawRecord* fan = FindDraw("IMG_COOLDOWN");
  ASSERT_NE(fan, nullptr);
  EXPECT_EQ(fan->vertexCount, 4);  // centre, top middle, top-right corner, right middle
  EXPECT_EQ(fan->indexCount, 6);
  const DrawRecord* face = FindDraw("IMG_AVATAR");
  ASSERT_NE(face, nullptr);
  EXPECT_NEAR(face->bounds.w, 200 * 1.5f, 1e-3);
  EXPECT_NEAR(face->bounds.h, 100 * 1.5f, 1e-3);  // 2:1 like the sprite, centred
  // The fitted height is 100, so the top edge is at canvas y 550. Measured from the top of the
  // window that is 170 units, or 255 pixels.
  EXPECT_NEAR(face->bounds.y, (720 - 500 - 50) * 1.5f, 1e-3);
}

}  // namespace
