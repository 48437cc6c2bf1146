/*
 * Drives toggles with scripted taps and checks their state, their check marks and the order of
 * their change events, first under a group that keeps one toggle on and then with switching off
 * allowed.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "UITestUtil.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

using namespace engine;
using namespace engine::uitest;
using ::testing::ElementsAre;

namespace {

class ToggleTest : public UITest {
 protected:
  Toggle* MakeToggle(Transform* parent, const std::string& name, Vector2 center) {
    Image* img = MakeImage(parent, name, center, {100, 100});
    auto* t = img->gameObject()->AddComponent<Toggle>();
    Image* check = MakeImage(img->transform(), name + "_CHECK", {50, 50}, {40, 40});
    t->graphic = check;
    // The name is captured by value because the callback runs long after the parameter is gone.
    t->onValueChanged.Subscribe([this, name](bool on) { changes.push_back(name + (on ? "=on" : "=off")); });
    // Starts the toggle off without adding an entry to changes; the check mark is then hidden by
    // hand to match.
    t->SetIsOnWithoutNotify(false);
    check->SetEnabled(false);
    return t;
  }
  std::vector<std::string> changes;
};

TEST_F(ToggleTest, ClicksFlipAndAGroupKeepsOneOn) {
  Canvas* canvas = MakeCanvas("Canvas");
  auto* group = GameObject::Create("group", T(canvas))->AddComponent<ToggleGroup>();
  Toggle* easy = MakeToggle(T(canvas), "TGL_EASY", {200, 360});
  Toggle* hard = MakeToggle(T(canvas), "TGL_HARD", {400, 360});
  easy->SetGroup(group);
  hard->SetGroup(group);

  Tap(1, Screen(canvas, {200, 360}));
  EXPECT_TRUE(easy->isOn());
  EXPECT_TRUE(easy->graphic->enabled());
  Tap(1, Screen(canvas, {400, 360}));
  EXPECT_TRUE(hard->isOn());
  EXPECT_FALSE(easy->isOn());
  EXPECT_FALSE(easy->graphic->enabled());
  Tap(1, Screen(canvas, {400, 360}));  // the group does not allow switching the last one off
  EXPECT_TRUE(hard->isOn());
  EXPECT_EQ(group->ActiveToggle(), hard);
  // The group switches the old toggle off before the new one reports that it is on, and the
  // refused tap on the last active toggle adds no entry.
  EXPECT_THAT(changes, ElementsAre("TGL_EASY=on", "TGL_EASY=off", "TGL_HARD=on"));

  group->allowSwitchOff = true;
  Tap(1, Screen(canvas, {400, 360}));
  EXPECT_FALSE(group->AnyTogglesOn());

  // Emptied so that the check below sees only what the silent setter does.
  changes.clear();
  easy->SetIsOnWithoutNotify(true);
  EXPECT_TRUE(easy->isOn());
  EXPECT_TRUE(changes.empty());
}

}  // namespace
