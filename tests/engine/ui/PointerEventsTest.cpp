#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UITestUtil.h"
#include "engine/input/WidgetSource.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TouchButton.h"
#include "engine/ui/VirtualStick.h"

using namespace engine;
using namespace engine::uitest;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Logs every pointer event it receives as "name:event".
class EventLog : public Behaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IDragHandler {
 public:
  explicit EventLog(std::vector<std::string>* log) : log_(log) {}
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }
  void OnBeginDrag(PointerEventData&) override { Add("begin-drag"); }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    lastDelta = e.canvasDelta;
  }
  void OnEndDrag(PointerEventData&) override { Add("end-drag"); }
  Vector2 lastDelta{0, 0};

 private:
  void Add(const char* what) { log_->push_back(gameObject()->name() + ":" + what); }
  std::vector<std::string>* log_;
};

class PointerEventsTest : public UITest {
 protected:
  Canvas* canvas = nullptr;
  void SetUp() override { canvas = MakeCanvas("Canvas"); }
  Vector2 At(Vector2 canvasPoint) { return Screen(canvas, canvasPoint); }
};

TEST_F(PointerEventsTest, AClickGoesToTheTopmostButtonOnly) {
  MakeButton(T(canvas), "BTN_BACK", {640, 360});
  MakeButton(T(canvas), "BTN_FRONT", {680, 360});  // later sibling: drawn over BTN_BACK where they overlap
  Tap(1, At({660, 360}));
  Tap(1, At({580, 360}));  // only BTN_BACK there
  EXPECT_THAT(clicks, ElementsAre("BTN_FRONT", "BTN_BACK"));

  Canvas* top = MakeCanvas("Top", 5);
  MakeButton(T(top), "BTN_TOP", {580, 360});
  Tap(1, At({580, 360}));
  EXPECT_THAT(clicks, ElementsAre("BTN_FRONT", "BTN_BACK", "BTN_TOP"));
}

struct GroupCase {
  const char* name;
  bool blocksRaycasts;
  bool interactable;
  std::vector<std::string> clicks;  // after tapping where the overlay's button covers BTN_UNDER
};
void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.name;
}

class OverlayTest : public PointerEventsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(OverlayTest, CanvasGroupsBlockPassOrDisableButtons) {
  const GroupCase& c = GetParam();
  MakeButton(T(canvas), "BTN_UNDER", {640, 360});
  Image* overlay = MakeImage(T(canvas), "overlay", {640, 360}, {1280, 720});
  auto* group = overlay->gameObject()->AddComponent<CanvasGroup>();
  group->blocksRaycasts = c.blocksRaycasts;
  group->interactable = c.interactable;
  Button* over = MakeButton(overlay->transform(), "BTN_OVER", {640, 360});
  Tap(1, At({640, 360}));
  EXPECT_EQ(clicks, c.clicks);
  EXPECT_EQ(over->IsInteractable(), c.interactable);
}

INSTANTIATE_TEST_SUITE_P(Groups, OverlayTest,
                         ::testing::Values(GroupCase{"blocking", true, true, {"BTN_OVER"}},
                                           GroupCase{"pass-through", false, true, {"BTN_UNDER"}},
                                           // Not interactable: caught by the overlay, clicks nothing.
                                           GroupCase{"disabled", true, false, {}}),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           std::erase(n, '-');
                           return n;
                         });

TEST_F(PointerEventsTest, ANonInteractableButtonSwallowsThePress) {
  MakeButton(T(canvas), "BTN_UNDER", {640, 360});
  Button* locked = MakeButton(T(canvas), "BTN_LOCKED", {640, 360});
  locked->SetInteractable(false);
  Tap(1, At({640, 360}));
  EXPECT_THAT(clicks, IsEmpty());
  ui().UpdateLayout(output);
  EXPECT_EQ(locked->state(), Selectable::State::Disabled);
}

TEST_F(PointerEventsTest, AClickNeedsPressAndReleaseOnTheSameWidget) {
  MakeButton(T(canvas), "BTN_A", {300, 360});
  Button* b = MakeButton(T(canvas), "BTN_B", {900, 360});
  // Press A, release over B: neither clicks.
  Down(1, At({300, 360}));
  Step();
  Move(1, At({900, 360}));
  Up(1, At({900, 360}));
  Step();
  EXPECT_THAT(clicks, IsEmpty());
  // Press B, wander off (less than a drag matters here: buttons do not drag) and come back.
  Down(2, At({900, 360}));
  Step();
  EXPECT_TRUE(b->isPressed());
  Move(2, At({300, 360}));
  Step();
  Move(2, At({900, 360}));
  Up(2, At({900, 360}));
  Step();
  EXPECT_THAT(clicks, ElementsAre("BTN_B"));
  EXPECT_FALSE(b->isPressed());
}

TEST_F(PointerEventsTest, EventsBubbleToTheNearestHandlerAndDragsWaitForTheThreshold) {
  std::vector<std::string> log;
  Image* list = MakeImage(T(canvas), "list", {640, 360}, {600, 600});
  auto* handler = list->gameObject()->AddComponent<EventLog>(&log);
  Image* row = MakeImage(list->transform(), "row", {300, 300}, {600, 100});
  MakeImage(row->transform(), "icon", {50, 50}, {80, 80});  // no handlers: the row's list handles it
  const Vector2 start = At({640 - 300 + 50, 360 - 300 + 300});
  Down(3, start);
  Step();
  Move(3, start + Vector2{0, 6});  // under the 10-unit threshold
  Step();
  EXPECT_THAT(log, ElementsAre("list:down"));
  Move(3, start + Vector2{0, 16});
  Step();
  Move(3, start + Vector2{0, 26});
  Up(3, start + Vector2{0, 26});
  Step();
  // The pressed object drags itself, so its press is kept and the lift still clicks.
  EXPECT_THAT(log, ElementsAre("list:down", "list:begin-drag", "list:drag", "list:drag", "list:up",
                               "list:click", "list:end-drag"));
  EXPECT_EQ(handler->lastDelta, Vector2(0, -10));  // 10 pixels down the screen = 10 units down the canvas
}

TEST_F(PointerEventsTest, ADragTakenByAListCancelsThePressedButtonInIt) {
  std::vector<std::string> log;
  Image* list = MakeImage(T(canvas), "list", {640, 360}, {600, 600});
  list->gameObject()->AddComponent<EventLog>(&log);
  Button* item = MakeButton(list->transform(), "BTN_ITEM", {300, 300}, {600, 100});
  const Vector2 start = At({640, 360});
  Down(1, start);
  Step();
  EXPECT_TRUE(item->isPressed());
  Move(1, start + Vector2{0, -40});  // finger moves up the screen: content follows up (+y canvas)
  Step();
  EXPECT_FALSE(item->isPressed());
  Up(1, start + Vector2{0, -40});
  Step();
  EXPECT_THAT(clicks, IsEmpty());
  EXPECT_THAT(log, ElementsAre("list:begin-drag", "list:drag", "list:end-drag"));
}

TEST_F(PointerEventsTest, AStickAndButtonsWorkWithSeparateFingersAtOnce) {
  WidgetSource source{"Horizontal", "Vertical"};
  ui().SetWidgetSource(&source);
  SourceGuard guard{ui()};
  Image* base = MakeImage(T(canvas), "STICK", {200, 200}, {240, 240});
  auto* stick = base->gameObject()->AddComponent<VirtualStick>();
  RectTransform* knob = Place(CreateUIObject("KNOB", base->transform()), {0, 0}, {80, 80});
  knob->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  stick->knob = knob;
  stick->deadZone = 0.2f;
  Image* atkImage = MakeImage(T(canvas), "BTN_ATK", {1100, 200}, {120, 120});
  auto* atk = atkImage->gameObject()->AddComponent<TouchButton>();
  atk->control = "ATK";

  // Finger 1 on the stick, dragged 60 right and 200 up (clamped to the 120 radius).
  Down(1, At({200, 200}));
  Step();
  Move(1, At({260, 400}));
  // Finger 2 taps ATK while finger 1 holds the stick.
  Down(2, At({1100, 200}));
  Step();
  EXPECT_TRUE(stick->held());
  EXPECT_EQ(stick->pointerId(), 1);
  EXPECT_TRUE(atk->held());
  EXPECT_TRUE(source.IsHeld("ATK"));
  const float len = std::sqrt(60.0f * 60 + 200.0f * 200);
  EXPECT_NEAR(knob->anchoredPosition().x, 60 * 120 / len, 1e-3);
  EXPECT_NEAR(knob->anchoredPosition().y, 200 * 120 / len, 1e-3);
  EXPECT_NEAR(stick->value().x, 60 / len, 1e-4);  // at full reach the dead zone takes nothing away
  EXPECT_NEAR(source.stick().y, 200 / len, 1e-4);

  // A third finger landing on the stick does not take it over; lifting ATK keeps the stick.
  Down(3, At({200, 200}));
  Up(2, At({1100, 200}));
  Step();
  EXPECT_EQ(stick->pointerId(), 1);
  EXPECT_FALSE(atk->held());
  EXPECT_FALSE(source.IsHeld("ATK"));
  EXPECT_GT(source.stick().y, 0.5f);

  // Inside the dead zone the stick reads centred; lifting the owner recentres it.
  Move(1, At({210, 200}));
  Step();
  EXPECT_EQ(stick->value(), Vector2(0, 0));
  Move(1, At({260, 200}));
  Step();
  EXPECT_NEAR(stick->value().x, (0.5f - 0.2f) / 0.8f, 1e-4);  // half the radius, rescaled past the dead zone
  Up(1, At({260, 200}));
  Step();
  EXPECT_FALSE(stick->held());
  EXPECT_EQ(knob->anchoredPosition(), Vector2(0, 0));
  EXPECT_EQ(source.stick(), Vector2(0, 0));
}

TEST_F(PointerEventsTest, LostPointersEndWithoutAClick) {
  Button* b = MakeButton(T(canvas), "BTN", {640, 360});
  Down(1, At({640, 360}));
  Step();
  EXPECT_TRUE(ui().IsPointerOverUI(1));
  input.ReleaseAll();  // focus lost: the pointer is canceled
  Step();
  EXPECT_FALSE(b->isPressed());
  EXPECT_FALSE(ui().IsPointerOverUI(1));
  EXPECT_THAT(clicks, IsEmpty());
}

}  // namespace

namespace {

TEST_F(PointerEventsTest, ScaledWidgetsAreHitWhereTheyAreDrawnAndShrinkWhilePressed) {
  Button* big = MakeButton(T(canvas), "BTN_BIG", {640, 360}, {100, 100});
  big->transition = Transition::Scale;
  big->transform()->SetLocalScale({2, 2, 1});  // drawn 200×200 around its centre
  Tap(1, At({720, 360}));                      // outside the unscaled rect, inside the drawn one
  EXPECT_THAT(clicks, ElementsAre("BTN_BIG"));

  Down(1, At({640, 360}));
  Step();
  EXPECT_FLOAT_EQ(big->transform()->localScale().x, 2 * big->pressedScale);
  Up(1, At({640, 360}));
  Step();
  EXPECT_FLOAT_EQ(big->transform()->localScale().x, 2);
}

TEST_F(PointerEventsTest, EachEngineHasItsOwnUIState) {
  MakeButton(T(canvas), "BTN", {640, 360});
  {
    Engine other;
    EXPECT_TRUE(ui().canvases().empty());
    Canvas::Create("Other");
    EXPECT_EQ(ui().canvases().size(), 1u);
  }
  // Back on the first engine: its canvas is found again and routing works.
  ASSERT_EQ(ui().canvases().size(), 1u);
  EXPECT_EQ(ui().canvases()[0], canvas);
  Tap(1, At({640, 360}));
  EXPECT_THAT(clicks, ElementsAre("BTN"));
}

}  // namespace
