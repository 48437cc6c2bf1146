// The dialog stack with the shipped dialogs: showing over each other, hiding only the top one,
// callbacks after the hide, the generic dialogs' buttons and keys, the trace records.

#include <gtest/gtest.h>

#include "UiTestKit.h"
#include "audio/AudioManager.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "fighters/BattleTrace.h"
#include "ui/CreditDialog.h"
#include "ui/DialogManager.h"
#include "ui/MessageDialog.h"
#include "ui/UiTextures.h"
#include "ui/YesNoDialog.h"

namespace ui_test {
namespace {

using D = DialogIndex;

// Drives the shipped dialogs through a running engine and checks three things after each show or
// hide: the manager's stack, its current dialog and whether each dialog's canvas is enabled. The
// fixture starts one DialogManager, lets its start-up coroutine run and picks the dialogs out of
// its group, so the tests look at the same instances that the static Show and Hide act on. Keys
// and taps are scripted into the fixture's own Input, reach the UI system when the engine pumps
// input, and take effect in the frame that Step or TapAt runs.
class UiDialogsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    engine::Resources::SetRoot(VALDROME_CONTENT_DIR);
    // The static current input and the pump below must use the same object, or scripted keys would
    // reach only one of them.
    engine::Input::SetCurrent(&input);
    // As the platform does: the frame's keys and pointers reach the widgets at its start.
    engine.onPumpInput.Subscribe([this] { engine::UISystem::I().ProcessInput(input, kOutput); }, this);
    manager = engine::GameObject::Create("DialogManager")->AddComponent<DialogManager>();
    // Start-up is a coroutine, so the lookups wait until three frames have run; before that the
    // dialog list may still be empty. The asserts then let the tests use the three pointers
    // without checking them.
    manager->StartCoroutine(manager->DoInitalize());
    Tick(3);
    message = Find<MessageDialog>();
    yesNo = Find<YesNoDialog>();
    credits = Find<CreditDialog>();
    ASSERT_NE(message, nullptr);
    ASSERT_NE(yesNo, nullptr);
    ASSERT_NE(credits, nullptr);
  }
  void TearDown() override {
    // The current input points at a member of this fixture, so it is cleared before that member is
    // destroyed.
    engine::Input::SetCurrent(nullptr);
    UiTest::TearDown();
  }

  // Returns the first dialog in the group whose dynamic type is T or derives from it, null when
  // there is none. It searches the manager's loaded dialogs, not the stack, so it also finds
  // dialogs that are not open.
  template <typename T>
  T* Find() const {
    for (const engine::Ref<BaseDialog>& d : manager->_dialogGroup->dialogList) {
      if (auto* t = dynamic_cast<T*>(d.Get())) return t;
    }
    return nullptr;
  }
  // Reads the canvas flag alone: a dialog covered by another still counts as shown.
  static bool Shown(const BaseDialog* d) { return d->_canv->enabled(); }
  // Lists the ids from the bottom of the stack to the top, so the dialog shown last comes last.
  std::vector<D> StackIds() const {
    std::vector<D> ids;
    for (const engine::Ref<BaseDialog>& d : manager->dialogStack)
      ids.push_back(d->dialogID);
    return ids;
  }
  BaseDialog* Current() const { return manager->currentDialog.Get(); }
  // Runs a frame with what was scripted since the last step, then opens the next input frame.
  void Step() {
    // The tick must come first, so that the events scripted for this frame are still there when
    // the engine pumps input.
    Tick();
    input.BeginFrame();
  }
  // Presses and releases at the widget's centre within one frame. The layout is updated first
  // because a dialog shown a moment ago may not have its final rectangle yet. The tap carries only
  // a position, so whatever lies on top at that point receives it, which need not be the widget
  // passed in.
  void TapAt(engine::RectTransform* widget) {
    engine::UISystem::I().UpdateLayout(kOutput);
    const engine::Vector2 at = widget->canvas()->CanvasToScreen(widget->rect().center(), kOutput);
    input.OnPointer(1, engine::TouchPhase::Began, at.x, at.y);
    input.OnPointer(1, engine::TouchPhase::Ended, at.x, at.y);
    Step();
  }

  // Layout, the conversion to screen points and input processing all use this size; if they
  // differed, taps would land beside their widgets.
  static constexpr engine::IntSize kOutput{1280, 720};
  engine::Input input;
  DialogManager* manager = nullptr;
  MessageDialog* message = nullptr;
  YesNoDialog* yesNo = nullptr;
  CreditDialog* credits = nullptr;
};

TEST_F(UiDialogsTest, ADialogOpenedFromADialogLiesOnTopAndHidingUncoversTheOnesBelowInTurn) {
  DialogManager::Show(D::MessageDialog, MessageDialogParams("first"));
  DialogManager::Show(D::YesNoDialog, YesNoDialogParams("Quit", "Leave?", nullptr));
  DialogManager::Show(D::CreditDialog);
  EXPECT_GT(credits->_canv->sortOrder, yesNo->_canv->sortOrder);
  EXPECT_GT(yesNo->_canv->sortOrder, message->_canv->sortOrder);
  // Inside this test the name hides the fixture's Step().
  struct Step {
    std::vector<D> stack;
    BaseDialog* current;
    bool messageShown, yesNoShown, creditsShown;
  };
  // Row 0 is the state after the three shows, and each later row follows one more Hide, so the
  // stack shrinks 3, 2, 1, 0.
  const Step steps[] = {
      {{D::MessageDialog, D::YesNoDialog, D::CreditDialog}, credits, true, true, true},
      {{D::MessageDialog, D::YesNoDialog}, yesNo, true, true, false},
      {{D::MessageDialog}, message, true, false, false},
      {{}, message, false, false, false},  // the last one hidden stays named
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    if (i > 0) DialogManager::Hide();
    EXPECT_EQ(StackIds(), steps[i].stack);
    EXPECT_EQ(Current(), steps[i].current);
    EXPECT_EQ(Shown(message), steps[i].messageShown);
    EXPECT_EQ(Shown(yesNo), steps[i].yesNoShown);
    EXPECT_EQ(Shown(credits), steps[i].creditsShown);
  }
  EXPECT_EQ(message->msg->text, "first");
  EXPECT_EQ(yesNo->LBL_CONTENT->text, "Leave?");
}

TEST_F(UiDialogsTest, TheCallbackRunsAfterTheDialogIsGoneAndTheOneBelowIsCurrent) {
  struct Case {
    const char* name;
    // The lambdas in the table capture nothing, so they convert to plain function pointers; the
    // dialog and the callback come in as arguments.
    void (*act)(YesNoDialog*, std::function<void()>);
    int answer;  // what the yes/no callback hears: 1 yes, 0 no, -1 not asked
  };
  const Case cases[] = {
      {"yes", [](YesNoDialog* d, std::function<void()>) { d->BTN_YES->Press(); }, 1},
      {"no", [](YesNoDialog* d, std::function<void()>) { d->BTN_NO->Press(); }, 0},
      {"Hide(callback)", [](YesNoDialog*, std::function<void()> cb) { DialogManager::Hide(std::move(cb)); },
       -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at -1 so that a question closed by Hide, whose own callback must not run, differs
    // from one answered no, which gives 0.
    int heard = -1;
    int calls = 0;
    bool goneWhenCalled = false;
    bool messageCurrentWhenCalled = false;
    // Samples the state inside the callback. Checked only after the act returns, a callback that
    // ran too early would look the same.
    auto observe = [&] {
      ++calls;
      goneWhenCalled = !Shown(yesNo) && StackIds() == std::vector<D>{D::MessageDialog};
      messageCurrentWhenCalled = Current() == message;
    };
    DialogManager::Show(D::MessageDialog, MessageDialogParams("below"));
    DialogManager::Show(D::YesNoDialog, YesNoDialogParams("", "Sure?", [&](bool yes) {
                          heard = yes ? 1 : 0;
                          observe();
                        }));
    c.act(yesNo, observe);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, c.answer);
    EXPECT_TRUE(goneWhenCalled);
    EXPECT_TRUE(messageCurrentWhenCalled);
    // Takes the message off as well, so the next case starts with an empty stack. Otherwise it
    // would be listed twice and the comparison with a single entry would fail.
    DialogManager::Hide();
  }
}

TEST_F(UiDialogsTest, ADialogShownFromACallbackComesOnTopOfWhatIsLeft) {
  DialogManager::Show(D::YesNoDialog, YesNoDialogParams("", "Unlock?", [](bool yes) {
                        DialogManager::Show(D::MessageDialog, MessageDialogParams(yes ? "Unlocked" : "Kept"));
                      }));
  yesNo->BTN_YES->Press();
  // The question has left the stack before its callback runs, so the message becomes the only
  // entry instead of lying above a question that is still open.
  EXPECT_EQ(StackIds(), std::vector<D>{D::MessageDialog});
  EXPECT_EQ(Current(), message);
  EXPECT_TRUE(Shown(message));
  EXPECT_FALSE(Shown(yesNo));
  EXPECT_EQ(message->msg->text, "Unlocked");
}

TEST_F(UiDialogsTest, HidingTwiceAfterTheLastDialogRepeatsTheStepsWithoutError) {
  DialogManager::Show(D::MessageDialog, MessageDialogParams("once"));
  DialogManager::Hide();
  // This call finds an empty stack. The current dialog still names the message, so the hide steps
  // run on it again.
  DialogManager::Hide();
  EXPECT_EQ(engine::Log::Count(engine::LogLevel::Error), 0u);
  EXPECT_TRUE(StackIds().empty());
  EXPECT_EQ(Current(), message);
  EXPECT_FALSE(Shown(message));
}

TEST_F(UiDialogsTest, HidingReleasesTheListedTexturesThenTheUnusedOnesBeforeTheCallback) {
  std::vector<std::string> steps;
  ui_textures::SetReleaser([&](const std::string& texture) { steps.push_back("release " + texture); });
  ui_textures::SetUnusedReleaser([&] { steps.push_back("unused"); });
  // The empty entry must be skipped: two names are listed, but just one release is expected.
  message->texturesUnloadWhenDestroy = {"Backdrops/locked_stage", ""};
  DialogManager::Show(D::MessageDialog, MessageDialogParams("m"));
  DialogManager::Hide([&] { steps.push_back("callback"); });
  // Both releasers hold a reference to the local list, so they are removed before it goes out of
  // scope.
  ui_textures::SetReleaser(nullptr);
  ui_textures::SetUnusedReleaser(nullptr);
  EXPECT_EQ(steps, (std::vector<std::string>{"release Backdrops/locked_stage", "unused", "callback"}));
}

TEST_F(UiDialogsTest, HidingADialogBelowTheTopLogsThreeLinesAndChangesNothing) {
  DialogManager::Show(D::MessageDialog, MessageDialogParams("below"));
  DialogManager::Show(D::CreditDialog);
  // Drops earlier entries so that the error list below holds just what the refused hide writes.
  engine::Log::Clear();
  bool ran = false;
  DialogManager::HideAndRun(message, [&] { ran = true; });
  std::vector<std::string> errors;
  for (const engine::LogEntry& e : engine::Log::Entries()) {
    if (e.level == engine::LogLevel::Error) errors.push_back(e.message);
  }
  EXPECT_EQ(errors, (std::vector<std::string>{"[DialogManager] Hide wrong dialog!!!",
                                              "Current dialog: CreditDialog", "Hide dialog: MessageDialog"}));
  // A refused hide drops its callback too, so a caller must not count on it to continue.
  EXPECT_FALSE(ran);
  EXPECT_EQ(StackIds(), (std::vector<D>{D::MessageDialog, D::CreditDialog}));
  EXPECT_TRUE(Shown(message));
  EXPECT_TRUE(Shown(credits));
}

TEST_F(UiDialogsTest, AnIdWithoutADialogLogsItsNameAndShowsNothing) {
  for (D id : {D::PauseDialog, D::NONE}) {
    SCOPED_TRACE(EnumName(id));
    engine::Log::Clear();
    DialogManager::Show(id);
    EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error,
                                      "Dialog prefab not found " + std::string(EnumName(id))));
    EXPECT_TRUE(StackIds().empty());
    // Nothing has been shown in this test yet, so the current dialog is still null; a failed show
    // does not set it.
    EXPECT_EQ(Current(), nullptr);
  }
}

TEST_F(UiDialogsTest, ShowingAnOpenIdListsItTwiceAndHidingDropsTheFirstEntry) {
  DialogManager::Show(D::MessageDialog, MessageDialogParams("one"));
  DialogManager::Show(D::MessageDialog, MessageDialogParams("two"));
  EXPECT_EQ(StackIds(), (std::vector<D>{D::MessageDialog, D::MessageDialog}));
  // Both entries refer to the one message instance, so the second show overwrites the text of the
  // first.
  EXPECT_EQ(message->msg->text, "two");
  DialogManager::Hide();
  EXPECT_EQ(StackIds(), std::vector<D>{D::MessageDialog});
  EXPECT_EQ(Current(), message);
  EXPECT_FALSE(Shown(message));  // hidden although still listed
}

TEST_F(UiDialogsTest, CreditPagesWrapAroundAndOnlyTheCurrentPageIsShown) {
  // The loop below indexes pages 0 to 2 and the label expects " / 3", so another page count stops
  // the test here.
  ASSERT_EQ(credits->contentList.size(), 3u);
  struct Case {
    const char* name;
    int from;
    bool next;
    int to;
  };
  DialogManager::Show(D::CreditDialog);
  EXPECT_EQ(credits->currentPage, 0);
  const Case cases[] = {
      {"next from 0", 0, true, 1},
      {"next from 2 wraps", 2, true, 0},
      {"previous from 0 wraps", 0, false, 2},
      {"previous from 1", 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Sets the index without showing that page, so the press has to set the active state of all
    // three pages and not just swap two. From 2, next gives 0 and the label reads "1 / 3".
    credits->currentPage = c.from;
    (c.next ? credits->BTN_NEXT : credits->BTN_PREV)->Press();
    EXPECT_EQ(credits->currentPage, c.to);
    for (int page = 0; page < 3; ++page)
      EXPECT_EQ(credits->contentList[page]->activeSelf(), page == c.to) << "page " << page;
    EXPECT_EQ(credits->LBL_PAGE->text, std::to_string(c.to + 1) + " / 3");
  }
  credits->BTN_CLOSE->Press();
  EXPECT_FALSE(Shown(credits));
  DialogManager::Show(D::CreditDialog);
  EXPECT_EQ(credits->currentPage, 0);
  EXPECT_TRUE(credits->contentList[0]->activeSelf());
}

TEST_F(UiDialogsTest, EveryGenericButtonPlaysTheClick) {
  const MenuSound* click = AudioManager::I()->FindSound(MenuSoundIndex::CLICK);
  ASSERT_NE(click, nullptr);
  DialogManager::Show(D::MessageDialog, MessageDialogParams("m"));
  DialogManager::Show(D::YesNoDialog, YesNoDialogParams("", "q", nullptr));
  // Opened twice because both of its buttons are pressed below and each press takes one entry off
  // the stack.
  DialogManager::Show(D::YesNoDialog, YesNoDialogParams("", "q", nullptr));
  DialogManager::Show(D::CreditDialog);
  // The order follows the stack from the top down: next and previous leave the credits open, close
  // removes them, no and yes remove one question entry each, and OK removes the message.
  engine::Button* presses[] = {credits->BTN_NEXT.Get(), credits->BTN_PREV.Get(), credits->BTN_CLOSE.Get(),
                               yesNo->BTN_NO.Get(),     yesNo->BTN_YES.Get(),    message->BTN_OK.Get()};
  for (engine::Button* button : presses) {
    SCOPED_TRACE(button->gameObject()->name());
    const std::size_t before = device.PlayCount();
    button->Press();
    EXPECT_EQ(device.PlayCount(), before + 1);
    EXPECT_TRUE(click->source->isPlaying());
  }
  EXPECT_TRUE(StackIds().empty());
}

TEST_F(UiDialogsTest, KeysAnswerTheTopDialogOnly) {
  std::vector<bool> answers;
  auto ask = [&] {
    DialogManager::Show(D::YesNoDialog,
                        YesNoDialogParams("", "?", [&](bool yes) { answers.push_back(yes); }));
  };
  // Presses and releases the key within one frame, then runs that frame.
  auto key = [&](engine::KeyCode k) {
    input.OnKey(k, true);
    input.OnKey(k, false);
    Step();
  };
  DialogManager::Show(D::MessageDialog, MessageDialogParams("below"));
  // The key that opens the question (at the start of a frame, as a view's back-key check would)
  // does not also close it.
  engine.onPumpInput.Subscribe(
      [&] {
        if (input.GetBackKeyDown() && Current() == message) ask();
      },
      &answers);
  input.OnBack();
  Step();
  EXPECT_EQ(Current(), yesNo);
  // Removed before the next back key: closing the question makes the message current again, and
  // this handler could then open another one.
  engine.onPumpInput.UnsubscribeOwner(&answers);
  input.OnBack();
  Step();
  EXPECT_EQ(answers, std::vector<bool>{false});

  ask();
  Tick();
  // No focus ring is visible yet, but Enter still presses the default button.
  EXPECT_FALSE(engine::UISystem::I().focusVisible());
  key(engine::KeyCode::Enter);  // the default button, yes
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));

  ask();
  Tick();
  key(engine::KeyCode::LeftArrow);  // shows the ring on yes
  key(engine::KeyCode::LeftArrow);  // moves it to no
  EXPECT_EQ(engine::UISystem::I().focused(), yesNo->BTN_NO.Get());
  key(engine::KeyCode::Enter);
  EXPECT_EQ(answers, (std::vector<bool>{false, true, false}));

  // The message below is on top again and its OK button has the focus.
  EXPECT_EQ(Current(), message);
  EXPECT_EQ(engine::UISystem::I().focused(), message->BTN_OK.Get());
  input.OnBack();
  Step();
  EXPECT_TRUE(StackIds().empty());
  EXPECT_EQ(engine::UISystem::I().focused(), nullptr);
}

TEST_F(UiDialogsTest, ATapReachesOnlyTheTopDialog) {
  DialogManager::Show(D::MessageDialog, MessageDialogParams("below"));
  int answers = 0;
  DialogManager::Show(D::YesNoDialog, YesNoDialogParams("", "?", [&](bool) { ++answers; }));
  Tick();
  // The message's OK sits between the question's two buttons: the question's window takes it.
  TapAt(message->BTN_OK->rectTransform());
  EXPECT_EQ(StackIds(), (std::vector<D>{D::MessageDialog, D::YesNoDialog}));
  TapAt(yesNo->BTN_NO->rectTransform());
  EXPECT_EQ(answers, 1);
  // The same spot as the first tap now closes the message, which shows that the question had
  // blocked that tap and that it was not badly aimed.
  TapAt(message->BTN_OK->rectTransform());
  EXPECT_TRUE(StackIds().empty());
}

TEST_F(UiDialogsTest, ShowAndHideAreTraced) {
  std::vector<engine::Json> records;
  // The sink refers to the local list, so it is taken out again before the checks.
  BattleTrace::SetSink([&](const engine::Json& r) { records.push_back(r); });
  DialogManager::Show(D::MessageDialog, MessageDialogParams("a"));
  DialogManager::Show(D::CreditDialog);
  DialogManager::HideAndRun(message, nullptr);  // not the top one: nothing happens
  DialogManager::Show(D::PauseDialog);          // no such dialog
  DialogManager::Hide();
  DialogManager::Hide();
  BattleTrace::SetSink(nullptr);
  struct Expected {
    const char* dialog;
    const char* what;
    int stack;
  };
  // Six calls leave four records, because the refused hide and the unknown dialog write none. The
  // stack value is the depth after the change: 2 after the second show, 1 after the first hide.
  const Expected expected[] = {{"MessageDialog", "show", 1},
                               {"CreditDialog", "show", 2},
                               {"CreditDialog", "hide", 1},
                               {"MessageDialog", "hide", 0}};
  ASSERT_EQ(records.size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i]["event"], "dialog");
    EXPECT_EQ(records[i]["dialog"], expected[i].dialog);
    EXPECT_EQ(records[i]["what"], expected[i].what);
    EXPECT_EQ(records[i]["stack"], expected[i].stack);
  }
}

}  // namespace
}  // namespace ui_test
