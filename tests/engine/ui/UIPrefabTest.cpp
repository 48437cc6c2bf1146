/*
 * Builds UI prefabs from the test content and checks the result. One test instantiates a full
 * dialog and compares the widgets, their fields and the references between them with expected
 * values, then presses a button to see it reach the input source. The other instantiates broken
 * prefabs, each of which has to yield null and log the file, the path inside it and the problem.
 */
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/core/Log.h"
#include "engine/input/WidgetSource.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualStick.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// Added to assertion messages, so that a failed load shows its reason; an empty log gives a fixed
// text, as back() must not be called on an empty list.
std::string LastLog() {
  const auto entries = Log::Entries();
  return entries.empty() ? std::string("(nothing logged)") : entries.back().message;
}

class UIPrefabTest : public UITest {
 protected:
  // The content root and the component types have to be set up before a test loads and
  // instantiates a prefab. Clearing the log keeps earlier messages out of the checks.
  void SetUp() override {
    Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    RegisterUIComponents();
    Log::Clear();
    canvas = MakeCanvas("Canvas");
  }
  // Returns null both when the path does not exist and when the object there lacks the component.
  template <typename T>
  T* Get(GameObject* root, const char* path) {
    Transform* t = root->transform()->Find(path);
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  Canvas* canvas = nullptr;
};

TEST_F(UIPrefabTest, ADialogPrefabBuildsEveryWidgetWithItsFields) {
  GameObject* dlg = Instantiate(Resources::Load<Prefab>("UI/RewardDialog"), T(canvas));
  ASSERT_NE(dlg, nullptr) << LastLog();
  // Runs the layout groups before sizes such as the list content's height are compared.
  ui().UpdateLayout(output);

  auto* root = dynamic_cast<RectTransform*>(dlg->transform());
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->rect(), (CanvasRect{{0, 0}, {1280, 720}}));
  EXPECT_FLOAT_EQ(dlg->GetComponent<CanvasGroup>()->alpha, 0.5f);
  // This is the image's own colour; the group's alpha of 0.5 is not multiplied into it.
  EXPECT_NEAR(dlg->GetComponent<Image>()->color.a, 128 / 255.0f, 1e-6);

  auto* label = Get<Text>(dlg, "LBL_REWARD");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text, "+500 KORA");
  EXPECT_TRUE(label->bold);
  EXPECT_EQ(label->alignment, TextAnchor::MiddleCenter);
  EXPECT_EQ(label->rectTransform()->rect(), (CanvasRect{{40, 620}, {1240, 680}}));

  auto* claim = Get<Button>(dlg, "BTN_CLAIM");
  ASSERT_NE(claim, nullptr);
  EXPECT_EQ(claim->transition, Transition::ColorTintAndScale);
  // The button tints a child image and not the one on its own object, so this reference has to be
  // resolved within the new dialog.
  EXPECT_EQ(claim->targetGraphic.Get(), Get<Image>(dlg, "BTN_CLAIM/IMG_FACE"));
  auto* claimImage = Get<Image>(dlg, "BTN_CLAIM");
  EXPECT_EQ(claimImage->type, ImageType::Filled);
  EXPECT_EQ(claimImage->fillMethod, FillMethod::Radial360);
  EXPECT_EQ(claimImage->fillOrigin, static_cast<int>(FillOrigin360::Top));
  EXPECT_EQ(claimImage->spriteName(), "Buttons/green");
  EXPECT_FLOAT_EQ(claim->transform()->localScale().x, 1.25f);  // "transform" values survive the swap

  auto* scroll = Get<ScrollRect>(dlg, "LIST");
  ASSERT_NE(scroll, nullptr);
  EXPECT_EQ(scroll->content(), dlg->transform()->Find("LIST/CONTENT"));
  EXPECT_FALSE(scroll->inertia);
  // Two rows of 100 with 4 between them and 8 at each end make 220 units.
  EXPECT_FLOAT_EQ(scroll->content()->rect().height(), 8 + 100 + 4 + 100 + 8);
  EXPECT_FLOAT_EQ(scroll->scrollRange(), 0);

  auto* a = Get<Toggle>(dlg, "GRID/TGL_A");
  auto* b = Get<Toggle>(dlg, "GRID/TGL_B");
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isOn());
  EXPECT_EQ(a->group(), Get<ToggleGroup>(dlg, "GRID"));
  EXPECT_EQ(Get<ToggleGroup>(dlg, "GRID")->toggles().size(), 2u);
  EXPECT_FALSE(b->interactable());
  EXPECT_EQ(Get<GridLayoutGroup>(dlg, "GRID")->constraintCount, 3);
  EXPECT_EQ(b->rectTransform()->rect().size(), Vector2(88, 88));

  auto* stick = Get<VirtualStick>(dlg, "STICK");
  ASSERT_NE(stick, nullptr);
  EXPECT_EQ(stick->knob.Get(), dlg->transform()->Find("STICK/KNOB"));
  EXPECT_FLOAT_EQ(stick->EffectiveRadius(), 100);

  // The battle button writes into the UI system's widget source.
  WidgetSource source{"Horizontal", "Vertical"};
  ui().SetWidgetSource(&source);
  // Locals are destroyed in reverse order, so the guard, declared after source, detaches it from
  // the UI system while it still exists.
  SourceGuard guard{ui()};
  EXPECT_EQ(Get<TouchButton>(dlg, "BTN_ATK")->control, "ATK");
  // The point is 150 units in from the right and bottom edges. No Up follows, because the control
  // must still be held after the step.
  Down(1, Screen(canvas, {1280 - 150, 150}));
  Step();
  EXPECT_TRUE(source.IsHeld("ATK"));
  EXPECT_FALSE(Log::Contains(LogLevel::Error, "")) << LastLog();
}

struct BadCase {
  const char* resource;
  const char* where;    // JSON path in the message
  const char* problem;  // words of the message
};

TEST_F(UIPrefabTest, BadContentNamesTheFileAndThePath) {
  const BadCase cases[] = {
      {"UI/Bad/RectNotFirst", "/children/0/components/1/type", "must come first"},
      {"UI/Bad/UnknownField", "/components/0/anchors", "unknown field"},
      {"UI/Bad/BadColor", "/components/1/color", "#12345"},
      {"UI/Bad/BadEnum", "/components/1/imageType", "'Sliced'"},
      {"UI/Bad/NoControl", "/components/2/control", "missing required field"},
  };
  for (const BadCase& c : cases) {
    SCOPED_TRACE(c.resource);
    // Without this, a message from the case before could satisfy the checks.
    Log::Clear();
    const Prefab* prefab = Resources::Load<Prefab>(c.resource);
    // Loading succeeds even for broken content; the failure is expected from Instantiate.
    ASSERT_NE(prefab, nullptr);
    EXPECT_EQ(Instantiate(prefab, T(canvas)), nullptr);
    // Drops the seven characters of "UI/Bad/", so "UI/Bad/BadColor" becomes "BadColor.json".
    const std::string file = std::string(c.resource).substr(7) + ".json";
    EXPECT_TRUE(Log::Contains(LogLevel::Error, file)) << LastLog();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.where)) << LastLog();
    EXPECT_TRUE(Log::Contains(LogLevel::Error, c.problem)) << LastLog();
  }
  Log::Clear();
}

}  // namespace
