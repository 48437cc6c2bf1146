// UI benchmarks: layout and pointer routing of a 100-widget menu screen (goal: ≤ 50 µs per frame),
// and the game's busiest screen, the versus pick list with every warrior's portrait: its logic per
// frame (goal ≤ 1 ms) and its software render at 720p (goal ≤ 4 ms), as separate cases.
// Run: build/default/bench/ui_bench
#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"
#ifdef VALDROME_UI_BENCH_SCREENS
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Platform.h"
#include "data/GameManager.h"
#include "engine/core/SceneManager.h"
#include "engine/prefs/DataFolder.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/SecurePrefs.h"
#include "flow/GameBoot.h"
#include "flow/GlobalGUI.h"
#include "flow/SceneIndex.h"
#include "flow/menus/MenuView.h"
#include "flow/setup/VersusView.h"
#include "ui/ViewManager.h"
#endif
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using namespace engine;

RectTransform* Widget(Transform* parent, const std::string& name, Vector2 anchorMin, Vector2 anchorMax,
                      Vector2 position, Vector2 size) {
  RectTransform* rt = CreateUIObject(name, parent);
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

Button* MakeButton(Transform* parent, const std::string& name, Vector2 size) {
  RectTransform* rt = Widget(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size);
  rt->gameObject()->AddComponent<Image>();
  auto* b = rt->gameObject()->AddComponent<Button>();
  RectTransform* label = Widget(rt, "LBL", {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* text = label->gameObject()->AddComponent<Text>();
  text->text = name;
  text->alignment = TextAnchor::MiddleCenter;
  return b;
}

// Background, a title bar with a balance read-out and back button, a 4×6 grid of portrait buttons
// (button + label each) and a scroll list of 12 rows (image + two labels): 100 widgets.
struct MenuScreen {
  Engine engine;
  Input input;
  IntSize output{1920, 1080};
  int clicks = 0;
  Canvas* canvas = nullptr;

  MenuScreen() {
    canvas = Canvas::Create("MENU");
    Transform* root = canvas->transform();
    Widget(root, "IMG_BG", {0, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Image>();
    RectTransform* bar = Widget(root, "TOP_BAR", {0, 1}, {1, 1}, {0, -50}, {0, 100});
    bar->gameObject()->AddComponent<Image>();
    Widget(bar, "LBL_TITLE", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>()->text =
        "SELECT";
    Widget(bar, "LBL_KORA", {0.5f, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>()->text =
        "12000";
    MakeButton(bar, "BTN_BACK", {88, 88});

    RectTransform* grid = Widget(root, "GRID", {0, 0}, {0.6f, 1}, {0, -50}, {0, -100});
    auto* layout = grid->gameObject()->AddComponent<GridLayoutGroup>();
    layout->cellSize = {150, 120};
    layout->spacing = {10, 10};
    layout->constraintCount = 4;
    for (int i = 0; i < 24; ++i) {
      MakeButton(grid, "BTN_PICK" + std::to_string(i), {150, 120})->AddListener([this] { ++clicks; });
    }

    RectTransform* view = Widget(root, "LIST", {0.6f, 0}, {1, 1}, {0, -50}, {0, -100});
    view->gameObject()->AddComponent<Image>();
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    RectTransform* content = Widget(view, "CONTENT", {0, 1}, {1, 1}, {0, 0}, {0, 0});
    content->SetPivot({0.5f, 1});
    auto* rows = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    rows->childControlWidth = true;
    rows->fitContentHeight = true;
    rows->spacing = 6;
    scroll->SetContent(content);
    for (int i = 0; i < 12; ++i) {
      RectTransform* row =
          Widget(content, "ROW" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 90});
      row->gameObject()->AddComponent<Image>();
      Widget(row, "LBL_NAME", {0, 0.5f}, {0.7f, 1}, {0, 0}, {0, 0})
          ->gameObject()
          ->AddComponent<Text>()
          ->text = "Row";
      Widget(row, "LBL_REWARD", {0.7f, 0}, {1, 1}, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>()->text =
          "+5";
    }
    Frame(0);
  }

  // One frame of routing: a finger moving across the grid, pressing and releasing every 30 frames.
  void Frame(int i) {
    input.BeginFrame();
    const float x = 100.0f + static_cast<float>(i % 30) * 20.0f;
    if (i % 30 == 0) {
      input.OnPointer(1, TouchPhase::Began, x, 400);
    } else if (i % 30 == 29) {
      input.OnPointer(1, TouchPhase::Ended, x, 400);
    } else {
      input.OnPointer(1, TouchPhase::Moved, x, 400);
    }
    UISystem::I().ProcessInput(input, output);
  }
};

template <typename Fn>
void Measure(benchmark::State& state, Fn&& frame) {
  const std::uint64_t before = bench::AllocationCount();
  std::int64_t frames = 0;
  for (auto _ : state) {
    frame(static_cast<int>(frames));
    ++frames;
  }
  const std::uint64_t allocations = bench::AllocationCount() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames > 0 ? frames : 1));
}

// Layout (steady state: only the looks change) plus routing of the moving finger.
void BM_UILayoutAndRouting(benchmark::State& state) {
  MenuScreen screen;
  Measure(state, [&](int i) { screen.Frame(i); });
}
BENCHMARK(BM_UILayoutAndRouting)->Unit(benchmark::kMicrosecond);

// Worst case: the canvas size changes every frame, so every rect is recomputed.
void BM_UIFullRelayout(benchmark::State& state) {
  MenuScreen screen;
  Measure(state, [&](int i) {
    screen.canvas->SetReferenceResolution(i % 2 == 0 ? Vector2{1280, 720} : Vector2{1280, 800});
    screen.Frame(i);
  });
}
BENCHMARK(BM_UIFullRelayout)->Unit(benchmark::kMicrosecond);

// Drawing the screen into the recording device (its bookkeeping included).
void BM_UIDraw(benchmark::State& state) {
  MenuScreen screen;
  NullRenderDevice device{screen.output};
  Measure(state, [&](int) {
    device.BeginFrame(Color::Black());
    UISystem::I().Draw(device);
    device.EndFrame();
  });
}
BENCHMARK(BM_UIDraw)->Unit(benchmark::kMicrosecond);

#ifdef VALDROME_UI_BENCH_SCREENS
// The booted game at the versus pick screen (the whole roster listed, most warriors locked as on a
// first run), headless or rendered off-screen by the software renderer.
struct VersusScreen {
  std::filesystem::path dataDir = std::filesystem::temp_directory_path() / "valdrome_ui_bench";
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Engine> engine;

  explicit VersusScreen(PlatformMode mode) {
    // A fresh save once per run; the baked sheets stay for the next case.
    static bool cleared = false;
    if (!cleared) std::filesystem::remove_all(dataDir);
    cleared = true;
    DataFolder::SetPath(dataDir);
    PlayerPrefs::Reload();
    SecurePrefs::Reload();
    // VALDROME_CONTENT names another content folder, to compare content changes with one binary.
    const char* other = std::getenv("VALDROME_CONTENT");
    const std::filesystem::path content = other != nullptr ? other : VALDROME_CONTENT_DIR;
    game_boot::PrepareContent(content);
    // Rendering is driven by the cases, not by the frame.
    platform =
        std::make_unique<Platform>(PlatformOptions{.mode = mode, .contentDir = content, .render = false});
    std::string error;
    if (!platform->Open(error)) std::fprintf(stderr, "ui_bench: %s\n", error.c_str());
    engine = std::make_unique<Engine>();
    platform->Attach(*engine);
    game_boot::PrepareEngine(*engine, game_boot::Sheets::OnDemand);
    engine->scenes().LoadScene(BuildIndex(SceneIndex::Boot));
    TickUntil([] {
      const auto* menu = dynamic_cast<const MenuView*>(CurrentView());
      return menu != nullptr && menu->IsInteractive();
    });
    GameManager::I()->gameMode = GameMode::VERSUS;
    GlobalGUI::UIView()->StartoadView([] { ViewManager::SwitchView(ViewIndex::VersusView); });
    TickUntil([] {
      return dynamic_cast<const VersusView*>(CurrentView()) != nullptr &&
             !GlobalGUI::Existing()->AnyCurtainUp();
    });
    Frame();
  }
  ~VersusScreen() {
    game_boot::ForgetGameWide();
    engine.reset();
    platform.reset();
    PlayerPrefs::Reload();
    SecurePrefs::Reload();
    DataFolder::SetPath({});
  }

  void Frame() { engine->Tick(game_boot::kFixedDt); }
  // None before the boot scene has made the view manager.
  static const View* CurrentView() {
    const ViewManager* views = ViewManager::Existing();
    return views != nullptr ? views->currentView.Get() : nullptr;
  }
  template <typename Done>
  void TickUntil(Done&& done) {
    for (int i = 0; i < 60 * 30 && !done(); ++i)
      Frame();
  }
};

// One frame of the screen's logic: input, behaviours, tweens, layout, no drawing.
void BM_VersusScreenLogic(benchmark::State& state) {
  VersusScreen screen(PlatformMode::Headless);
  Measure(state, [&](int) { screen.Frame(); });
}
// A fixed count: each run boots the game first.
BENCHMARK(BM_VersusScreenLogic)->Unit(benchmark::kMicrosecond)->Iterations(600);

// Drawing one frame of the screen (the scenery and the canvases) into the 1280x720 off-screen
// target with the software renderer; the frame's logic runs untimed in between.
void BM_VersusScreenRender720p(benchmark::State& state) {
  VersusScreen screen(PlatformMode::Offscreen);
  screen.platform->Render();  // the first frame bakes what it draws
  for (auto _ : state) {
    state.PauseTiming();
    screen.Frame();
    state.ResumeTiming();
    screen.platform->Render();
  }
}
BENCHMARK(BM_VersusScreenRender720p)->Unit(benchmark::kMillisecond)->Iterations(200);
#endif

}  // namespace

BENCHMARK_MAIN();
