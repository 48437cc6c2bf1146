/*
 * Runs the sprite pipeline against a recording device and checks which draws come out, in what
 * order, where and with which blend mode; camera maths and particle bursts are tested on their
 * own. The fixture gives a 1280x720 view in which one world unit is one pixel, so expected
 * positions can be worked out by hand. In each test an Engine is built before the first GameObject
 * is created.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderPipeline.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

class RenderPipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // List order is draw order, back to front. The names are global state, so TearDown restores
    // the defaults for later tests.
    SortingLayers::SetNames({"Background", "Default", "Fighter", "FX"});
    sprite.pixelSize = {40, 100};
    sprite.pixelsPerUnit = 1;
    sprite.pivot = {0.5f, 1.0f};  // feet
    GameObject* camGo = GameObject::Create("Camera");
    camera = camGo->AddComponent<Camera>();
    camera->orthographicSize = 360;  // one world unit per pixel at 1280×720
  }
  void TearDown() override { SortingLayers::ResetToDefault(); }
  // Renderers share the fixture's sprite by pointer, so changing it changes them all. The object's
  // name comes back as the draw tag.
  SpriteRenderer* MakeSprite(const char* name, const char* layer, int order, Vector3 pos = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = &sprite;
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
  }
  std::vector<std::string> DrawnTags() {
    std::vector<std::string> tags;
    for (const DrawRecord& d : device.Draws()) {
      if (d.kind == DrawKind::Triangles) tags.push_back(d.tag);
    }
    return tags;
  }
  Engine engine;
  NullRenderDevice device{{1280, 720}};
  Sprite sprite;
  Camera* camera = nullptr;
};

// "sky" comes first despite its order of 99, because the order only counts within a layer.
TEST_F(RenderPipelineTest, SortsByLayerThenOrderThenRegistration) {
  MakeSprite("fx", "FX", 0);
  MakeSprite("fighterB", "Fighter", 5);
  MakeSprite("fighterA", "Fighter", 1);
  MakeSprite("sky", "Background", 99);
  MakeSprite("fighterC", "Fighter", 1);  // same layer and order as A: registered later, drawn later
  RenderPipeline::I().Render(device, {1280, 720});
  EXPECT_THAT(DrawnTags(), ::testing::ElementsAre("sky", "fighterA", "fighterC", "fighterB", "fx"));
}

TEST_F(RenderPipelineTest, ProjectsThroughTheCameraAndMirrorsWithNegativeScale) {
  SpriteRenderer* r = MakeSprite("hero", "Fighter", 0, {100, 0, 0});
  RenderPipeline::I().Render(device, {1280, 720});
  // Read this before the next Render; the newest record is fetched again afterwards rather than
  // through this reference.
  const DrawRecord& d = device.Draws().back();
  EXPECT_NEAR(d.bounds.x, 640 + 100 - 20, 0.01);  // centred at x=100, 40 wide
  EXPECT_NEAR(d.bounds.y, 360 - 100, 0.01);       // feet on the camera's centre line, 100 tall
  EXPECT_NEAR(d.firstVertex.x, 720, 0.01);        // top-left corner first

  // Mirroring happens about the pivot at x = 100. The pivot is centred, so the box stays 720..760
  // and only the first vertex moves, from 720 to 760.
  r->transform()->SetLocalScale({-1, 1, 1});
  RenderPipeline::I().Render(device, {1280, 720});
  const DrawRecord& m = device.Draws().back();
  EXPECT_NEAR(m.bounds.x, 720, 0.01);       // same box
  EXPECT_NEAR(m.firstVertex.x, 760, 0.01);  // but its "left" corner is now on the right
}

TEST_F(RenderPipelineTest, DisabledInactiveAndCulledRenderersAreSkipped) {
  MakeSprite("off", "Fighter", 0)->SetEnabled(false);
  MakeSprite("hidden", "Fighter", 0)->gameObject()->SetActive(false);
  SpriteRenderer* culled = MakeSprite("ui-layer", "Fighter", 0);
  culled->gameObject()->SetLayer(5);
  // Clears bit 5 alone. The mask tests the GameObject's layer, which is separate from the sorting
  // layer: the culled sprite still belongs to "Fighter".
  camera->cullingMask = ~(1u << 5);
  MakeSprite("shown", "Fighter", 0);
  RenderPipeline::I().Render(device, {1280, 720});
  EXPECT_THAT(DrawnTags(), ::testing::ElementsAre("shown"));
}

TEST_F(RenderPipelineTest, MaterialsMapToBlendModes) {
  // The sorting orders 0 and 1 fix the sequence of the two blend modes.
  MakeSprite("glow", "FX", 0)->material = SpriteMaterial::Additive;
  MakeSprite("outline", "FX", 1)->material = SpriteMaterial::Silhouette;
  RenderPipeline::I().Render(device, {1280, 720});
  std::vector<BlendMode> blends;
  for (const DrawRecord& d : device.Draws()) {
    if (d.kind == DrawKind::Triangles) blends.push_back(d.blend);
  }
  EXPECT_THAT(blends, ::testing::ElementsAre(BlendMode::Additive, BlendMode::Silhouette));
}

TEST(CameraTest, WorldToScreenAndBackForBothProjections) {
  Engine engine;
  auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
  cam->transform()->SetPosition({100, 50, -10});
  cam->SetViewportSize({1280, 720});
  cam->orthographicSize = 220;
  Vector3 s = cam->WorldToScreenPoint({100, 50 + 220, 0});
  EXPECT_NEAR(s.x, 640, 1e-3);
  EXPECT_NEAR(s.y, 0, 1e-3);
  // Here z is the distance in front of the camera: from -10, a depth of 10 lands on the plane z =
  // 0. The half-width is 220 * 16/9, about 391.
  Vector3 w = cam->ScreenToWorldPoint({1280, 720, 10});
  EXPECT_NEAR(w.x, 100 + 220 * 16.0f / 9.0f, 1e-2);
  EXPECT_NEAR(w.y, 50 - 220, 1e-2);

  cam->orthographic = false;
  cam->fieldOfView = 90;                                      // half-height = distance
  Vector3 nearPoint = cam->WorldToScreenPoint({100, 60, 0});  // 10 up at distance 10: top edge
  Vector3 farPoint = cam->WorldToScreenPoint({100, 60, 10});  // same height twice as far: half way
  EXPECT_NEAR(nearPoint.y, 0, 1e-3);
  EXPECT_NEAR(farPoint.y, 180, 1e-3);
  // The round trip works because the projected point keeps its depth in z, 20 here.
  Vector3 back = cam->ScreenToWorldPoint(farPoint);
  EXPECT_NEAR(back.y, 60, 1e-3);
  EXPECT_NEAR(back.z, 10, 1e-3);
}

TEST(ParticleSystemTest, BurstsLiveTheirLifetimeAndRespectTheBuffer) {
  Engine engine;
  auto* ps = GameObject::Create("Burst")->AddComponent<ParticleSystem>();
  // Autoplay is off so that the settings below are in place before Play().
  ps->settings.playOnAwake = false;
  ps->settings.maxParticles = 16;
  ps->settings.lifetime = {0.5f, 0.5f};
  ps->settings.bursts = {{0.0f, 10}, {0.1f, 10}};
  ps->settings.duration = 0.2f;
  ps->Play();
  engine.Tick(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 10);
  // After 7 ticks, about 0.117 s, the second burst has fired, but only 6 of its 10 particles fit.
  // After 47 ticks, about 0.78 s, these have outlived their 0.5 s too.
  for (int i = 0; i < 6; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 16);  // capped
  for (int i = 0; i < 40; ++i)
    engine.Tick(1.0f / 60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

}  // namespace
