// Frame cost of the SDL render device: a 1280x720 off-screen frame with 400 atlas sprites (rotated
// puppet parts), 300 additive particles and 40 text labels of which 10 change every frame.
// The BM_* cases use the headless software renderer, on which the device draws with its CPU
// rasteriser (BM_FullFrameOneThread keeps it on one thread). BM_Accelerated* use a hidden
// window's accelerated renderer and are skipped when there is none (run under xvfb-run with
// SDL_VIDEODRIVER=x11 to measure the OpenGL path).

#include <benchmark/benchmark.h>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteSheetRecipe.h"
#include "platform/sdl/render/OffscreenTarget.h"
#include "platform/sdl/render/SdlRenderDevice.h"
#include "platform/sdl/render/SpriteBaker.h"

namespace {

using engine::Color;
using engine::Vector2;

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kSprites = 400;
constexpr int kParticles = 300;
constexpr int kLabels = 40;
constexpr int kChangingLabels = 10;

// Puppet-like parts: outlined, cel-shaded limbs, a torso, a head and a soft glow dot.
constexpr const char* kSheet = R"({
  "defaults": {"pixelsPerUnit": 2, "defaultStroke": {"color": "@outline", "width": 2.5}},
  "parts": [
    {"name": "upper_arm", "recipe": {"canvas": [24, 48], "pivot": [0.5, 0.1], "shapes": [
      {"type": "rect", "box": [4, 3, 16, 42], "cornerRadius": 7, "fill": "@outfit_main", "shade": "right"}]}},
    {"name": "lower_arm", "recipe": {"canvas": [22, 44], "pivot": [0.5, 0.08], "shapes": [
      {"type": "rect", "box": [4, 3, 14, 38], "cornerRadius": 6, "fill": "@skin", "shade": "right"}]}},
    {"name": "leg", "recipe": {"canvas": [30, 60], "pivot": [0.5, 0.08], "shapes": [
      {"type": "rect", "box": [4, 3, 22, 54], "cornerRadius": 8, "fill": "@outfit_main", "shade": "left"}]}},
    {"name": "torso", "recipe": {"canvas": [56, 64], "shapes": [
      {"type": "path", "d": "M 6 4 L 50 4 L 44 60 L 12 60 Z", "fill": "@outfit_main", "shade": "right"},
      {"type": "rect", "box": [10, 44, 36, 8], "fill": "@sash"}]}},
    {"name": "head", "recipe": {"canvas": [48, 56], "shapes": [
      {"type": "ellipse", "center": [24, 30], "radii": [16, 19], "fill": "@skin", "shade": "left"},
      {"type": "path", "d": "M 8 28 C 6 10 18 2 30 4 L 40 0 L 38 10 C 44 16 42 24 40 28 Z", "fill": "@hair"}]}},
    {"name": "glow", "recipe": {"canvas": [32, 32], "shapes": [
      {"type": "circle", "center": [16, 16], "radius": 15, "stroke": "none", "fill": {"type": "radial",
       "center": [16, 16], "radius": 15, "stops": [[0, "#ffffff"], [0.4, "#ffffff", 0.6], [1, "#ffffff", 0]]}}]}}
  ]})";

// Small deterministic generator so every run draws the same scene.
class Lcg {
 public:
  // Keeps the top 24 bits of the state, which a float holds exactly, and divides by 2^24. The
  // result is at least 0 and below 1: a top half of 2^23 gives 0.5.
  float Next() {
    state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<float>(state_ >> 40) / static_cast<float>(1u << 24);
  }
  // Scales one Next() value, so each call advances the state once: with 0.5, Range(0.8, 1.3) gives
  // 1.05.
  float Range(float low, float high) { return low + (high - low) * Next(); }

 private:
  std::uint64_t state_ = 12345;
};

// A quad worked out once at setup, so the measured frames contain no trigonometry. The sprite is a
// borrowed pointer found in SpriteLibrary, which Scene clears only in its destructor.
struct Placed {
  const engine::Sprite* sprite;
  std::array<Vector2, 4> corners;
  Color tint;
};

struct Label {
  engine::FontRequest font;
  std::string text;
  Vector2 position;
  engine::TextAlign align;
  // When true, Frame() rebuilds the text before each draw, and the text given at setup is not
  // shown.
  bool changes;
};

// Turns the two half-axes of the box and adds them to the centre. With y pointing down, the
// corners of an unturned box come out top left, top right, bottom right, bottom left. For a 40x20
// box at 90 degrees, right is (0, 20) and down is (-10, 0), so the first corner is the centre plus
// (10, -20).
std::array<Vector2, 4> RotatedBox(Vector2 centre, Vector2 size, float degrees) {
  const float c = std::cos(degrees * engine::kDegToRad);
  const float s = std::sin(degrees * engine::kDegToRad);
  const Vector2 right{c * size.x * 0.5f, s * size.x * 0.5f};
  const Vector2 down{-s * size.y * 0.5f, c * size.y * 0.5f};
  return {centre - right - down, centre + right - down, centre + right + down, centre - right + down};
}

// Owns the SDL handles, the device and the fixed list of things to draw. If no renderer can be
// made, the constructor stops early and device_ stays null, so callers must check valid() before
// Frame().
class Scene {
 public:
  // Software renderer on a memory surface, or a hidden window's accelerated renderer. `threads`
  // is the CPU rasteriser's thread count (0: the device's default).
  explicit Scene(bool accelerated, int threads = 0) {
    if (accelerated) {
      window_ = SDL_CreateWindow("render_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
      if (window_ != nullptr)
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    } else {
      surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
      // The software renderer draws into surface_ without owning it, so the surface must outlive
      // the renderer.
      renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    if (renderer_ == nullptr) return;
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
    sdlbackend::SdlRenderDeviceOptions options;
    options.rasterThreads = threads;
    device_ = std::make_unique<sdlbackend::SdlRenderDevice>(renderer_, options);
    target_ = std::make_unique<sdlbackend::OffscreenTarget>(*device_, engine::IntSize{kWidth, kHeight});
    device_->SetTarget(target_.get());

    // These names answer the "@" references in kSheet, such as "@skin", so a colour added to the
    // sheet needs an entry here too.
    const engine::Palette palette = {{"skin", {0.94f, 0.77f, 0.6f, 1}},
                                     {"hair", {0.17f, 0.14f, 0.25f, 1}},
                                     {"outfit_main", {0.78f, 0.27f, 0.18f, 1}},
                                     {"sash", {0.15f, 0.25f, 0.55f, 1}},
                                     {"outline", {0.07f, 0.05f, 0.09f, 1}}};
    const engine::SpriteSheetRecipe sheet = engine::ReadSpriteSheetRecipe(nlohmann::json::parse(kSheet));
    // Must come before the lookups below, which find the parts under the same "Bench" name.
    baker_.BakeSheet(sheet, palette, "Bench", *device_);

    // One generator places everything, so the order of the calls is part of the scene: one more
    // Range() call shifts all that is placed after it.
    Lcg random;
    const char* parts[] = {"upper_arm", "lower_arm", "leg", "torso", "head"};
    for (int i = 0; i < kSprites; ++i) {
      // Cycles through the five parts, 80 sprites of each. The result is used unchecked just
      // below, so the names must match those in kSheet.
      const engine::Sprite* sprite = engine::SpriteLibrary::I().Find("Bench", parts[i % 5]);
      const float scale = random.Range(0.8f, 1.3f);
      // Only the centre is kept inside the frame, so parts near the border hang over it and get
      // clipped.
      const Vector2 centre{random.Range(0, kWidth), random.Range(0, kHeight)};
      sprites_.push_back(
          {sprite, RotatedBox(centre, sprite->pixelSize * scale, random.Range(-60, 60)), Color::White()});
    }
    const engine::Sprite* glow = engine::SpriteLibrary::I().Find("Bench", "glow");
    for (int i = 0; i < kParticles; ++i) {
      // One size serves both sides, as the glow is round and needs no rotation either.
      const float size = random.Range(12, 40);
      const Vector2 centre{random.Range(0, kWidth), random.Range(0, kHeight)};
      particles_.push_back(
          {glow, RotatedBox(centre, {size, size}, 0), Color{0.35f, 0.8f, 1, random.Range(0.3f, 0.9f)}});
    }
    const char* words[] = {"READY", "Player", "Rival", "Kora 12,500", "Daily reward", "Round 2", "Combo x4"};
    for (int i = 0; i < kLabels; ++i) {
      // The first ten labels start empty and get their text in Frame() before they are drawn.
      const bool changes = i < kChangingLabels;
      labels_.push_back({{random.Range(16, 32), i % 3 == 0},
                         changes ? "" : words[i % 7],
                         {random.Range(40, kWidth - 200), random.Range(20, kHeight - 40)},
                         i % 2 == 0 ? engine::TextAlign::Left : engine::TextAlign::Center,
                         changes});
    }
  }

  // Tears down in reverse order of use: the baker gives its textures back through the device, the
  // target goes before the device it was made on, and the device before its renderer. The surface
  // and window are freed last because the renderer draws on them. The checks cover a scene whose
  // setup stopped early. SpriteLibrary is shared by the whole process, so it is cleared for the
  // next scene's bake.
  ~Scene() {
    if (device_ != nullptr) baker_.Release(*device_);
    target_.reset();
    device_.reset();
    if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) SDL_FreeSurface(surface_);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    engine::SpriteLibrary::I().Clear();
  }

  // The constructor makes device_ and target_ together, so a device that is not null means target_
  // can be followed.
  bool valid() const { return device_ != nullptr && target_->valid(); }
  const std::string& rendererName() const { return rendererName_; }

  // Draws one frame from the chosen groups, back to front: sprites, then the additive glows over
  // them, then text on top. With all three off, what remains is the clear, the end of the frame
  // and the pixel read.
  void Frame(bool sprites, bool particles, bool text) {
    ++frame_;
    device_->BeginFrame(Color{0.12f, 0.14f, 0.2f, 1});
    if (sprites) Draw(sprites_, engine::BlendMode::Normal);
    if (particles) Draw(particles_, engine::BlendMode::Additive);
    if (text) {
      for (std::size_t i = 0; i < labels_.size(); ++i) {
        Label& label = labels_[i];
        // Consecutive frames give different numbers, and a label repeats one only after 10000
        // frames. In frame 3, label 2 shows 3 * 37 + 2 * 101 = 313, so "HP 313".
        if (label.changes)
          label.text = "HP " + std::to_string((frame_ * 37 + static_cast<long long>(i) * 101) % 10000);
        device_->DrawText(label.font, label.text, label.position, Color::White(), label.align,
                          engine::VerticalAlign::Top, 0);
      }
    }
    device_->EndFrame();
    // Reading one pixel waits for the frame to be finished, also on a GPU. The CPU rasteriser has
    // finished it when EndFrame returns; the pixel comes straight from its framebuffer.
    std::uint32_t pixel = 0;
    // A null framebuffer means the frame was not drawn by the CPU rasteriser, and the pixel has to
    // be read back through SDL.
    if (const sdlbackend::CpuFramebuffer* frame = target_->framebuffer()) {
      pixel = frame->pixels()[0];
    } else {
      const SDL_Rect one{0, 0, 1, 1};
      SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }
    // Keeps the compiler from dropping the read as unused.
    benchmark::DoNotOptimize(pixel);
  }

 private:
  // Sends one quad per item in list order, so with normal blending later items cover earlier ones.
  void Draw(const std::vector<Placed>& items, engine::BlendMode blend) {
    for (const Placed& item : items)
      device_->DrawQuad(item.sprite->texture, item.corners, item.sprite->uv, item.tint, blend);
  }

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::string rendererName_;
  std::unique_ptr<sdlbackend::SdlRenderDevice> device_;
  std::unique_ptr<sdlbackend::OffscreenTarget> target_;
  sdlbackend::SpriteBaker baker_;
  std::vector<Placed> sprites_;
  std::vector<Placed> particles_;
  std::vector<Label> labels_;
  long long frame_ = 0;
};

// Shared body of the BM_ cases. Building the scene and drawing the first frame happen before the
// loop and are not timed.
void RunFrames(benchmark::State& state, bool accelerated, bool sprites, bool particles, bool text,
               int threads = 0) {
  Scene scene(accelerated, threads);
  if (!scene.valid()) {
    // SkipWithError only marks the run as failed. The return is what keeps Frame() from using a
    // device that does not exist.
    state.SkipWithError("no renderer of this kind here");
    return;
  }
  state.SetLabel(scene.rendererName());
  scene.Frame(sprites, particles, text);  // warm the glyph pages
  for (auto _ : state)
    scene.Frame(sprites, particles, text);
}

void BM_FullFrame(benchmark::State& state) {
  RunFrames(state, false, true, true, true);
}
void BM_SpritesOnly(benchmark::State& state) {
  RunFrames(state, false, true, false, false);
}
void BM_ParticlesOnly(benchmark::State& state) {
  RunFrames(state, false, false, true, false);
}
void BM_TextOnly(benchmark::State& state) {
  RunFrames(state, false, false, false, true);
}
// The floor under the other cases: subtract it to see what sprites, particles or text cost by
// themselves.
void BM_ClearOnly(benchmark::State& state) {
  RunFrames(state, false, false, false, false);
}
// Same scene as BM_FullFrame with the thread count set to 1, so the two together show what the
// extra threads bring.
void BM_FullFrameOneThread(benchmark::State& state) {
  RunFrames(state, false, true, true, true, 1);
}
void BM_AcceleratedFullFrame(benchmark::State& state) {
  RunFrames(state, true, true, true, true);
}

// Wall time is used because work done on raster threads does not show in the main thread's CPU
// time. Five repetitions are reported only as aggregates such as mean and deviation, which shows
// how noisy the machine is.
BENCHMARK(BM_FullFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_SpritesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ParticlesOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_TextOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FullFrameOneThread)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
// Wall time also covers the wait for the GPU, which the pixel read in Frame() forces.
BENCHMARK(BM_AcceleratedFullFrame)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

// render_bench_struggle.cpp
bool SaveStruggleFrames(const std::string& prefix, int count);

// Written out instead of BENCHMARK_MAIN() because SDL has to be running before a scene is built,
// and the picture flag has to be handled before the benchmark library sees the arguments.
int main(int argc, char** argv) {
  // Headless: no window, no sound device.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  // The last argument 0 keeps a value the caller has already set, so SDL_VIDEODRIVER=x11 still
  // works. Both variables must be in place before SDL_Init.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  // --struggle_png=PREFIX writes pictures of the struggle frames instead of measuring.
  constexpr std::string_view kPngFlag = "--struggle_png=";
  // Works only as the sole argument. Beside others it falls through to the benchmark library and
  // is rejected there as unknown. With the prefix "out/f" the pictures are out/f0.png to
  // out/f11.png.
  if (argc == 2 && std::string_view(argv[1]).starts_with(kPngFlag)) {
    constexpr int kPictures = 12;
    const bool saved =
        SaveStruggleFrames(std::string(std::string_view(argv[1]).substr(kPngFlag.size())), kPictures);
    SDL_Quit();
    return saved ? 0 : 1;
  }
  // Takes the library's own flags out of argv, so whatever is left for the next check is a mistake
  // and ends the run.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Each scene lives inside its benchmark function, so its renderer and window are gone by the
  // time SDL shuts down.
  SDL_Quit();
  return 0;
}
