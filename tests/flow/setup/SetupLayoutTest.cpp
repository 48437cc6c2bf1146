// Every menu and set-up screen, at each of its steps, on a 16:9 screen and on a 19.5:9 phone: the
// buttons and texts that show lie wholly on the screen and no two buttons share any pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "SetupTestKit.h"
#include "data/GameManager.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "flow/menus/SelectModeView.h"
#include "flow/menus/SettingView.h"
#include "flow/menus/TutorialView.h"
#include "flow/setup/ArcadeView.h"
#include "flow/setup/BossView.h"
#include "flow/setup/PrepareFightView.h"
#include "flow/setup/VersusView.h"
#include "ui/UI2DManager.h"
#include "ui/UiEnumNames.h"

namespace {

// Measures the screens' widgets in output pixels and checks them against the screen edges and
// against one another. Shown gathers the widgets that count, dropping faded, slid-away and
// scrolled-out ones, and hands back boxes cut only by clipping parents; ExpectFits then runs the
// checks at both resolutions. The tests walk each screen through its steps and let slides finish
// before measuring. A last test looks at the scenery behind the screens: which root is shown, and
// whether its backdrop covers the camera's view.
struct ScreenBox {
  float left, top, right, bottom;  // output pixels, y down
  // Anything thinner than half a pixel counts as empty, so neighbours that merely touch, or
  // overlap by a rounding error, are not reported.
  bool Empty() const { return right - left < 0.5f || bottom - top < 0.5f; }
  // Boxes that lie apart give a right edge left of the left one, or a bottom above the top; Empty
  // catches that negative size.
  ScreenBox Intersect(const ScreenBox& o) const {
    return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom)};
  }
};

struct Widget {
  std::string name;
  ScreenBox box;  // the part not cut off by a clipping parent (a scroll viewport)
};

// Joins the names from below the topmost object down to this one; the root's own name is left out
// unless the object is the root. Used only to name widgets in failure messages.
std::string PathOf(const engine::GameObject* object) {
  std::string path = object->name();
  for (const engine::GameObject* g = object->parent(); g != nullptr && g->parent() != nullptr;
       g = g->parent())
    path = g->name() + "/" + path;
  return path;
}

ScreenBox ToScreen(const engine::RectTransform& rt, const engine::Canvas& canvas, engine::IntSize output) {
  const engine::CanvasRect r = rt.rect();
  const engine::Vector2 a = canvas.CanvasToScreen(r.min, output);
  const engine::Vector2 b = canvas.CanvasToScreen(r.max, output);
  // Taking the smaller and larger coordinate keeps left <= right and top <= bottom whichever way
  // the canvas axes run compared with the y-down screen.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Drawn at all: no group above it fades it out completely.
bool Faded(const engine::GameObject* object) {
  // The walk begins at the object itself, so its own group counts too. One enabled group at zero
  // alpha is enough; a partly faded widget still counts as drawn.
  for (const engine::GameObject* g = object; g != nullptr; g = g->parent()) {
    const auto* group = g->GetComponent<engine::CanvasGroup>();
    if (group != nullptr && group->isActiveAndEnabled() && group->alpha <= 0.0f) return true;
  }
  return false;
}

// The widget's box cut by every clipping parent; empty when it is scrolled out of sight.
ScreenBox Visible(const engine::RectTransform& rt, const engine::Canvas& canvas, engine::IntSize output) {
  ScreenBox box = ToScreen(rt, canvas, output);
  // Starts at the parent, since a widget's own clipping cuts its children and not itself. Nested
  // viewports each take their share off the box.
  for (const engine::GameObject* g = rt.gameObject()->parent(); g != nullptr; g = g->parent()) {
    const auto* parent = dynamic_cast<const engine::RectTransform*>(g->transform());
    if (parent != nullptr && parent->clipChildren()) box = box.Intersect(ToScreen(*parent, canvas, output));
  }
  return box;
}

// The canvas's child that holds `object` (a panel that slides as one), or null for the canvas.
const engine::RectTransform* PanelOf(const engine::GameObject* object, const engine::Canvas& canvas) {
  // Climbs until the next step up would be the canvas. The canvas object itself, or an object
  // outside this canvas, ends at null, and Shown then skips the panel check.
  for (const engine::GameObject* g = object; g != nullptr; g = g->parent()) {
    if (g->parent() == canvas.gameObject()) return dynamic_cast<const engine::RectTransform*>(g->transform());
  }
  return nullptr;
}

// Every shown button (interactive) or non-empty text of the view's canvases, at `output`. What a
// panel holds counts once any of the panel is on the screen (a panel slid away wholly is hidden);
// a widget scrolled out of its viewport does not count.
template <typename T>
std::vector<Widget> Shown(const engine::GameObject& root, engine::IntSize output,
                          const std::function<bool(const T&)>& counts) {
  const ScreenBox screen{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
  std::vector<T*> found;
  root.GetComponentsInChildren<T>(found);
  std::vector<Widget> out;
  for (const T* widget : found) {
    if (!widget->isActiveAndEnabled() || !counts(*widget) || Faded(widget->gameObject())) continue;
    const auto* rt = dynamic_cast<const engine::RectTransform*>(widget->gameObject()->transform());
    const engine::Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
    if (canvas == nullptr || !canvas->isActiveAndEnabled()) continue;
    const engine::RectTransform* panel = PanelOf(widget->gameObject(), *canvas);
    // A panel wholly off the screen is a step not yet reached. One that is even partly on the
    // screen is kept, so its widgets are measured.
    if (panel != nullptr && ToScreen(*panel, *canvas, output).Intersect(screen).Empty()) continue;
    // The box is not cut to the screen here; otherwise ExpectFits could not see a widget reaching
    // over the edge.
    const ScreenBox box = Visible(*rt, *canvas, output);
    if (!box.Empty()) out.push_back({PathOf(widget->gameObject()), box});
  }
  return out;
}

class SetupLayoutFitTest : public SetupScreenTest {
 protected:
  // The view's widgets fit on both screens; `where` names the screen and step.
  void ExpectFits(const View& view, const std::string& where) {
    for (const engine::IntSize output : {engine::IntSize{1280, 720}, engine::IntSize{2340, 1080}}) {
      SCOPED_TRACE(where + " at " + std::to_string(output.width) + "x" + std::to_string(output.height));
      const ScreenBox screen{0, 0, static_cast<float>(output.width), static_cast<float>(output.height)};
      // Buttons that cannot be pressed at this step are left out, so they may lie off the screen
      // or under others.
      const std::vector<Widget> buttons = Shown<engine::Selectable>(
          *view.gameObject(), output, [](const engine::Selectable& s) { return s.IsInteractable(); });
      const std::vector<Widget> texts = Shown<engine::Text>(
          *view.gameObject(), output, [](const engine::Text& t) { return !t.text.empty(); });
      // With no buttons found the loops below would pass without checking anything.
      EXPECT_FALSE(buttons.empty());
      for (const std::vector<Widget>* list : {&buttons, &texts}) {
        for (const Widget& w : *list) {
          // Cutting a box to the screen leaves it unchanged exactly when it lies inside. Comparing
          // floats with == works because min and max return one of their inputs unaltered.
          const ScreenBox in = w.box.Intersect(screen);
          EXPECT_TRUE(in.left == w.box.left && in.right == w.box.right && in.top == w.box.top &&
                      in.bottom == w.box.bottom)
              << w.name << " reaches off the screen: " << w.box.left << "," << w.box.top << " to "
              << w.box.right << "," << w.box.bottom;
        }
      }
      // Each pair is compared once: three buttons give 0-1, 0-2 and 1-2. Texts take no part, as a
      // caption may well lie on its button.
      for (std::size_t i = 0; i < buttons.size(); ++i) {
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
          EXPECT_TRUE(buttons[i].box.Intersect(buttons[j].box).Empty())
              << buttons[i].name << " overlaps " << buttons[j].name;
        }
      }
    }
  }
  // Lets a panel slide finish.
  void Slide() { Tick(40); }
};

TEST_F(SetupLayoutFitTest, MenuModeSelectSettingsAndControlsHelpFitBothScreens) {
  ExpectFits(*Menu(), "main menu");
  auto* modes = Open<SelectModeView>(ViewIndex::SelectModeView);
  ASSERT_NE(modes, nullptr);
  for (GameMode mode : {GameMode::VERSUS, GameMode::BOSS}) {
    modes->OnSelectMode(mode);
    ExpectFits(*modes, "mode select, mode " + std::to_string(static_cast<int>(mode)));
  }
  auto* settings = Open<SettingView>(ViewIndex::SettingView);
  ASSERT_NE(settings, nullptr);
  ExpectFits(*settings, "settings");
  auto* help = Open<TutorialView>(ViewIndex::TutorialView);
  ASSERT_NE(help, nullptr);
  for (std::size_t page = 0; page < help->tutorialStep.size(); ++page) {
    // The page is measured before OnNext turns it, so the first page is covered as well.
    ExpectFits(*help, "controls help page " + std::to_string(page));
    help->OnNext();
  }
}

TEST_F(SetupLayoutFitTest, EveryStepOfThePickScreensFitsBothScreens) {
  GameManager::I()->gameMode = GameMode::VERSUS;
  auto* versus = Open<VersusView>(ViewIndex::VersusView);
  ASSERT_NE(versus, nullptr);
  ExpectFits(*versus, "versus, player");
  versus->OnDone();
  ExpectFits(*versus, "versus, bot");
  versus->OnDone();
  // Moving on to the map slides panels; measured mid-slide, their widgets could still be off the
  // screen or on top of each other.
  Slide();
  ExpectFits(*versus, "versus, map");
  auto* arcade = Open<ArcadeView>(ViewIndex::ArcadeView);
  ASSERT_NE(arcade, nullptr);
  ExpectFits(*arcade, "arcade, warrior");
  arcade->OnDone();
  Slide();
  ExpectFits(*arcade, "arcade, map");
  // The mode is set before the screen opens, so that the screen finds it on entry.
  GameManager::I()->gameMode = GameMode::BOSS;
  auto* boss = Open<BossView>(ViewIndex::BossView);
  ASSERT_NE(boss, nullptr);
  ExpectFits(*boss, "boss, warrior");
  boss->OnDone();
  Slide();
  ExpectFits(*boss, "boss, map");
  GameManager::I()->gameMode = GameMode::CHALLENGES;
  auto* prepare = Open<PrepareFightView>(ViewIndex::PrepareFightView);
  ASSERT_NE(prepare, nullptr);
  ExpectFits(*prepare, "prepare fight");
}

// The scenery root shown now, or -1 when none or several are.
int ShownScenery() {
  const UI2DManager* scenery = UI2DManager::Existing();
  if (scenery == nullptr) return -1;
  // -1 doubles as "none found yet"; a second active root returns it at once, so two sceneries on
  // top of each other never pass for one.
  int shown = -1;
  for (int i = 0; i < kUI2DCount; ++i) {
    if (!scenery->UIList[i]->activeSelf()) continue;
    if (shown >= 0) return -1;
    shown = i;
  }
  return shown;
}

TEST_F(SetupLayoutFitTest, EachScreenShowsItsSceneryAndEverySceneryFillsBothScreens) {
  struct Case {
    ViewIndex view;
    GameMode mode;
    UI2D scenery;
  };
  // Neighbouring cases expect different sceneries, even where several screens share one, so every
  // opening has to switch it and a leftover from the screen before cannot match.
  const Case cases[] = {{ViewIndex::SelectModeView, GameMode::VERSUS, UI2D::TUTORIAL},
                        {ViewIndex::ArcadeView, GameMode::VERSUS, UI2D::ARCADE},
                        {ViewIndex::SettingView, GameMode::VERSUS, UI2D::TUTORIAL},
                        {ViewIndex::VersusView, GameMode::VERSUS, UI2D::VERSUS},
                        {ViewIndex::TutorialView, GameMode::VERSUS, UI2D::TUTORIAL},
                        {ViewIndex::BossView, GameMode::BOSS, UI2D::ARCADE},
                        {ViewIndex::MenuView, GameMode::VERSUS, UI2D::MENU}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.view)));
    GameManager::I()->gameMode = c.mode;
    ASSERT_NE(Open<View>(c.view), nullptr);
    EXPECT_EQ(ShownScenery(), static_cast<int>(c.scenery));
  }
  // Half the menu camera's view at 16:9 and at 19.5:9; a backdrop must reach past both.
  const engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const float halfHeight = camera->orthographicSize;
  std::vector<const engine::Sprite*> backdrops;
  // Goes through all roots, including those not shown at the moment, because each must cover the
  // view when its turn comes.
  for (int i = 0; i < kUI2DCount; ++i) {
    SCOPED_TRACE(std::string(EnumName(static_cast<UI2D>(i))));
    const engine::GameObject* root = UI2DManager::Existing()->UIList[i].Get();
    ASSERT_NE(root, nullptr);
    const engine::Transform* backdrop = root->transform()->Find("BACKDROP");
    ASSERT_NE(backdrop, nullptr);
    const auto* art = backdrop->gameObject()->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(art, nullptr);
    ASSERT_NE(art->sprite, nullptr);
    backdrops.push_back(art->sprite);
    engine::Vector3 corners[4];
    ASSERT_TRUE(art->WorldCorners(corners));
    for (const float aspect : {16.0f / 9.0f, 19.5f / 9.0f}) {
      // Corner 0 is taken as the top left and corner 2 as the bottom right, with the view centred
      // on the origin. For a half height of 5 the backdrop must reach about 8.9 to each side at
      // 16:9 and 10.8 at 19.5:9.
      EXPECT_LE(corners[0].x, -halfHeight * aspect);
      EXPECT_GE(corners[2].x, halfHeight * aspect);
      EXPECT_GE(corners[0].y, halfHeight);
      EXPECT_LE(corners[2].y, -halfHeight);
    }
  }
  // std::unique only drops equal neighbours, so the pointers are sorted first; it returns the end
  // when no sprite is used twice.
  std::sort(backdrops.begin(), backdrops.end());
  EXPECT_EQ(std::unique(backdrops.begin(), backdrops.end()), backdrops.end())
      << "each scenery has its own art";
}

}  // namespace
