// Switching views: the two phases and their frames, the history, a switch while one is running,
// a missing view, the group swap and the trace records.

#include <gtest/gtest.h>

#include <algorithm>

#include "UiTestKit.h"
#include "fighters/BattleTrace.h"
#include "ui/UiTextures.h"
#include "ui/ViewManager.h"

namespace ui_test {
namespace {

using V = ViewIndex;

// Gives each test its own ViewManager, already initialised and showing the empty view. The views
// write their calls to one shared log as name@frame, counted from the last Mark, so one list
// checks both order and timing. Switches go through the static functions of ViewManager, while the
// results are read from the fields of the instance made here.
class UiViewsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The group templates are paths inside the test content, so the root and both names have to be
    // set before DoInitalize runs.
    engine::Resources::SetRoot(VALDROME_TEST_CONTENT_DIR);
    manager = engine::GameObject::Create("ViewManager")->AddComponent<ViewManager>();
    manager->mainGroupTemplate = "UI/ViewTest/MainGroup";
    manager->ingameGroupTemplate = "UI/ViewTest/IngameGroup";
    manager->StartCoroutine(manager->DoInitalize());
    // Three frames are just enough: the views awake in frame 1, the empty view is shown in frame 2
    // and has walked in by frame 3.
    Tick(3);
  }

  // Switches and lets both phases run to their end.
  void SwitchAndSettle(V id) {
    ViewManager::SwitchView(id);
    // Twelve frames leave room to spare. A switch with no seconds set ends in frame 5, and one
    // with 0.5 s out and 0.25 s in ends in frame 9.
    Tick(12);
  }
  View* Current() const { return manager->currentView.Get(); }
  // How often `entry` ("MenuView.WalkOut") is in the call log, at any frame.
  static int Count(const std::string& entry) {
    // The match is on the start of the logged call, and the "@" closes the name, so
    // "MenuView.WalkOut" counts neither PreWalkOut nor a longer name that begins the same way.
    return static_cast<int>(std::count_if(Calls().begin(), Calls().end(), [&](const std::string& call) {
      return call.rfind(entry + "@", 0) == 0;
    }));
  }

  ViewManager* manager = nullptr;
};

TEST_F(UiViewsTest, StartUpBuildsEveryViewOnceAndShowsTheEmptyViewWithoutAWalkOut) {
  ASSERT_NE(Current(), nullptr);
  EXPECT_EQ(Current()->viewID, V::EmptyView);
  EXPECT_TRUE(manager->stackView.empty());
  // The whole log is compared, so any walk-out, or a second Awake of the same view, would fail
  // here as an extra entry.
  const std::vector<std::string> expected = {
      "EmptyView.Awake@1",     "MenuView.Awake@1",   "SettingView.Awake@1",
      "ShopView.Awake@1",      "EmptyView.Shown@2",  "EmptyView.Setup@2",
      "EmptyView.PreWalkIn@2", "EmptyView.WalkIn@2", "EmptyView.WalkedIn@3"};
  EXPECT_EQ(Calls(), expected);
}

TEST_F(UiViewsTest, TheCurrentViewWalksOutThenTheNextWalksInThenTheCallbackRuns) {
  SwitchAndSettle(V::MenuView);
  RecordingView::WalkOutSeconds()[V::MenuView] = 0.5f;
  RecordingView::WalkInSeconds()[V::SettingView] = 0.25f;
  Mark();
  // The callback logs itself in the same name@frame form as the views, which lets the list below
  // prove that it runs after WalkedIn and in the same frame.
  ViewManager::SwitchView(V::SettingView, [] {
    RecordingView::Calls().push_back("action@" +
                                     std::to_string(engine::Time::frameCount() - RecordingView::Base()));
  });
  Tick(12);
  // Walk-out: its 0.5 s (4 frames), then a frame each for WalkedOut, SwitchingView and the hiding;
  // the next view is loaded in the frame after; walk-in: its 0.25 s (2 frames).
  const std::vector<std::string> expected = {"MenuView.PreWalkOut@0",   "MenuView.WalkOut@0",
                                             "MenuView.WalkedOut@4",    "MenuView.Hidden@6",
                                             "SettingView.Shown@7",     "SettingView.Setup@7",
                                             "SettingView.PreWalkIn@7", "SettingView.WalkIn@7",
                                             "SettingView.WalkedIn@9",  "action@9"};
  EXPECT_EQ(Calls(), expected);
  EXPECT_EQ(Current()->viewID, V::SettingView);
}

// One call on the manager. Previous takes its target from the history, so its id stays NONE and is
// not read.
struct HistoryStep {
  enum Kind { Switch, Previous, BackEmpty } kind;
  V id = V::NONE;
};

// The steps run from an empty history with the empty view current; history is listed oldest first,
// and its last entry is where a step back would lead.
struct HistoryCase {
  const char* name;
  std::vector<HistoryStep> steps;
  std::vector<V> history;
  V current;
};

TEST_F(UiViewsTest, TheHistoryRecordsWhereEachSwitchCameFromAndStepsBack) {
  using S = HistoryStep;
  // Start-up leaves the empty view current, so the first switch lists it.
  const HistoryCase cases[] = {
      {"forward twice",
       {{S::Switch, V::MenuView}, {S::Switch, V::SettingView}},
       {V::EmptyView, V::MenuView},
       V::SettingView},
      {"back to the top of the history pops it",
       {{S::Switch, V::MenuView}, {S::Switch, V::SettingView}, {S::Switch, V::MenuView}},
       {V::EmptyView},
       V::MenuView},
      {"previous pops",
       {{S::Switch, V::MenuView}, {S::Switch, V::ShopView}, {S::Previous}},
       {V::EmptyView},
       V::MenuView},
      {"previous twice",
       {{S::Switch, V::MenuView},
        {S::Switch, V::SettingView},
        {S::Switch, V::ShopView},
        {S::Previous},
        {S::Previous}},
       {V::EmptyView},
       V::MenuView},
      {"back-empty clears, then lists the view left",
       {{S::Switch, V::MenuView}, {S::Switch, V::SettingView}, {S::BackEmpty, V::MenuView}},
       {V::SettingView},
       V::MenuView},
      {"the current view again is listed and walks in again",
       {{S::Switch, V::MenuView}, {S::Switch, V::MenuView}},
       {V::EmptyView, V::MenuView},
       V::MenuView},
  };
  for (const HistoryCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Puts every case on the same footing. Going back to the empty view lists the view that was
    // left, so the history is cleared by hand, and only after the switch has settled. Without that
    // the first case would start with an entry too many.
    ViewManager::BackEmptyWithView(V::EmptyView, nullptr, nullptr);
    Tick(12);
    manager->stackView.clear();
    for (const HistoryStep& step : c.steps) {
      if (step.kind == S::Switch) ViewManager::SwitchView(step.id);
      if (step.kind == S::Previous) ViewManager::SwitchPrevious(nullptr, nullptr);
      if (step.kind == S::BackEmpty) ViewManager::BackEmptyWithView(step.id, nullptr, nullptr);
      // Each step settles before the next one, because a switch made during another takes a
      // different path, which has its own tests.
      Tick(12);
    }
    // Traced for "previous twice": three switches give {Empty, Menu, Setting} with the shop
    // current; the first step back shows the settings and leaves {Empty, Menu}, the second shows
    // the menu and leaves {Empty}.
    EXPECT_EQ(manager->stackView, c.history);
    ASSERT_NE(Current(), nullptr);
    EXPECT_EQ(Current()->viewID, c.current);
  }
}

TEST_F(UiViewsTest, ViewsAreShownAndHiddenButNeverBuiltAgain) {
  View* menu = ViewManager::GetView(V::MenuView);
  // Mark comes after start-up, so the Awake calls made there are out of the log and the count
  // below must be zero.
  Mark();
  for (V id : {V::MenuView, V::SettingView, V::MenuView, V::ShopView, V::SettingView})
    SwitchAndSettle(id);
  ViewManager::SwitchPrevious(nullptr, nullptr);
  Tick(12);
  EXPECT_EQ(Count("MenuView.Awake") + Count("SettingView.Awake") + Count("ShopView.Awake"), 0);
  EXPECT_EQ(ViewManager::GetView(V::MenuView), menu);
  // The menu is entered twice, by the first and third switch. The last step back leads to the
  // shop, which was current before the settings, so it adds no third Setup.
  EXPECT_EQ(Count("MenuView.Setup"), 2);
  // Only the current view's canvas is on.
  for (V id : {V::EmptyView, V::MenuView, V::SettingView, V::ShopView}) {
    SCOPED_TRACE(EnumName(id));
    EXPECT_EQ(ViewManager::GetView(id)->_canv->enabled(), id == Current()->viewID);
  }
}

TEST_F(UiViewsTest, ASwitchDuringTheWalkOutStartsOverFromTheViewStillCurrent) {
  SwitchAndSettle(V::MenuView);
  RecordingView::WalkOutSeconds()[V::MenuView] = 0.5f;
  int first = 0;
  int second = 0;
  Mark();
  ViewManager::SwitchView(V::SettingView, [&] { ++first; });
  // Two frames into a walk-out of four, so the menu has not been hidden and is still the current
  // view.
  Tick(2);
  ViewManager::SwitchView(V::ShopView, [&] { ++second; });
  Tick(12);
  // The second switch begins the walk-out afresh instead of using up what was left: it starts in
  // frame 2 and takes the full four frames, so WalkedOut comes in frame 6 and not in 4. The
  // settings never appear, as the first switch was dropped before it loaded them.
  const std::vector<std::string> expected = {
      "MenuView.PreWalkOut@0", "MenuView.WalkOut@0", "MenuView.PreWalkOut@2", "MenuView.WalkOut@2",
      "MenuView.WalkedOut@6",  "MenuView.Hidden@8",  "ShopView.Shown@9",      "ShopView.Setup@9",
      "ShopView.PreWalkIn@9",  "ShopView.WalkIn@9",  "ShopView.WalkedIn@10"};
  EXPECT_EQ(Calls(), expected);
  // The callback belongs to its switch and is lost with it; only the second one runs.
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  // The menu was still current when the second switch came, so it is listed twice.
  EXPECT_EQ(manager->stackView, (std::vector<V>{V::EmptyView, V::MenuView, V::MenuView}));
}

TEST_F(UiViewsTest, ASwitchDuringTheWalkInWalksTheNewViewOutWithoutItsWalkedIn) {
  SwitchAndSettle(V::MenuView);
  RecordingView::WalkInSeconds()[V::SettingView] = 0.5f;
  int first = 0;
  Mark();
  ViewManager::SwitchView(V::SettingView, [&] { ++first; });
  // Their walk-in of 0.5 s would last until frame 8, so the next switch cuts it off after one
  // frame.
  Tick(5);  // the settings walk in from frame 4
  ViewManager::SwitchView(V::ShopView);
  Tick(12);
  EXPECT_EQ(Count("SettingView.WalkIn"), 1);
  EXPECT_EQ(Count("SettingView.WalkedIn"), 0);
  EXPECT_EQ(Count("SettingView.WalkOut"), 1);
  EXPECT_EQ(Count("ShopView.WalkedIn"), 1);
  EXPECT_EQ(first, 0);
  // Unlike a switch cut off during the walk-out, this one had already made the settings current,
  // so they are listed as the view the shop was reached from.
  EXPECT_EQ(manager->stackView, (std::vector<V>{V::EmptyView, V::MenuView, V::SettingView}));
}

TEST_F(UiViewsTest, AMissingViewLogsLeavesNoViewCurrentAndTheNextSwitchLoadsAtOnce) {
  SwitchAndSettle(V::MenuView);
  bool ran = false;
  ViewManager::SwitchView(V::HelpView, [&] { ran = true; });
  Tick(12);
  EXPECT_TRUE(engine::Log::Contains(engine::LogLevel::Error, "[ViewManager] Not found HelpView"));
  EXPECT_EQ(Current(), nullptr);
  EXPECT_FALSE(ran);
  // The menu is listed when the switch begins, before the lookup fails, and it stays listed
  // although no new view came up.
  EXPECT_EQ(manager->stackView, (std::vector<V>{V::EmptyView, V::MenuView}));

  Mark();
  ViewManager::SwitchView(V::SettingView);
  // Read without a Tick in between: with no current view there is nothing to walk out, so the next
  // view is shown inside the SwitchView call itself.
  EXPECT_EQ(Calls().front(), "SettingView.Shown@0");
  Tick();
  EXPECT_EQ(Calls().back(), "SettingView.WalkedIn@1");
  // No view was left by this switch, so the history is the same as before it.
  EXPECT_EQ(manager->stackView, (std::vector<V>{V::EmptyView, V::MenuView}));
}

TEST_F(UiViewsTest, TheGroupSwapReplacesEveryViewClearsTheHistoryAndLeavesNoViewCurrent) {
  SwitchAndSettle(V::MenuView);
  SwitchAndSettle(V::SettingView);
  // A Ref instead of a plain pointer, since the swap destroys the menu and the Ref can still be
  // asked afterwards whether its object is gone.
  const engine::Ref<View> menu(ViewManager::GetView(V::MenuView));
  Mark();
  engine::CoroutineHandle swap =
      manager->StartCoroutine(manager->DoSwitchViewGroup(ViewGroupIndex::InGameViewGroup));
  Tick(3);
  EXPECT_FALSE(engine.coroutines().IsRunning(swap));
  EXPECT_TRUE(menu.IsNull());
  EXPECT_EQ(ViewManager::GetView(V::MenuView), nullptr);
  EXPECT_NE(ViewManager::GetView(V::PauseView), nullptr);
  EXPECT_TRUE(manager->stackView.empty());
  // The index says EmptyView while the view itself is null. The new group's empty view is built
  // but not shown, which is why the log below has its Awake and nothing more.
  EXPECT_EQ(manager->currentViewIndex, V::EmptyView);
  EXPECT_EQ(Current(), nullptr);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"EmptyView.Awake@1", "PauseView.Awake@1"}));

  Mark();
  ViewManager::SwitchView(V::PauseView);
  // The switch after a swap behaves as after a missing view: it loads in the same frame and lists
  // nothing.
  EXPECT_EQ(Calls().front(), "PauseView.Shown@0");
  EXPECT_TRUE(manager->stackView.empty());
}

TEST_F(UiViewsTest, TheListedTexturesAreReleasedAsTheViewIsHidden) {
  SwitchAndSettle(V::MenuView);
  // The empty name has to be passed over: the log below holds a single release, for the second
  // entry.
  ViewManager::GetView(V::MenuView)->texturesUnloadWhenDestroy = {"", "Backdrops/menu_sky"};
  ui_textures::SetReleaser([](const std::string& texture) {
    RecordingView::Calls().push_back("release " + texture + "@" +
                                     std::to_string(engine::Time::frameCount() - RecordingView::Base()));
  });
  Mark();
  SwitchAndSettle(V::SettingView);
  // The releaser is set for the whole program, so it is taken out again before the checks.
  ui_textures::SetReleaser(nullptr);
  const std::vector<std::string> expected = {"MenuView.PreWalkOut@0", "MenuView.WalkOut@0",
                                             "MenuView.WalkedOut@1", "release Backdrops/menu_sky@3",
                                             "MenuView.Hidden@3"};
  // Only the first five calls matter; those after them belong to the settings coming in. The
  // release is logged in the frame of the hiding, just before Hidden.
  EXPECT_EQ(std::vector<std::string>(Calls().begin(), Calls().begin() + 5), expected);
}

TEST_F(UiViewsTest, EverySwitchAndGroupSwapIsTraced) {
  std::vector<engine::Json> records;
  // The sink writes to a local vector, so it must be removed before the test returns. That is done
  // ahead of the ASSERT below, which can leave the function early.
  BattleTrace::SetSink([&](const engine::Json& r) { records.push_back(r); });
  SwitchAndSettle(V::MenuView);
  SwitchAndSettle(V::SettingView);
  ViewManager::SwitchPrevious(nullptr, nullptr);
  Tick(12);
  manager->StartCoroutine(manager->DoSwitchViewGroup(ViewGroupIndex::InGameViewGroup));
  Tick(3);
  BattleTrace::SetSink(nullptr);
  struct Expected {
    const char* view;
    const char* from;
    bool back;
  };
  const Expected switches[] = {{"MenuView", "EmptyView", false},
                               {"SettingView", "MenuView", false},
                               {"MenuView", "SettingView", true}};
  // Three switches and one group swap, one record each. The swap's record carries the group's name
  // under "group".
  ASSERT_EQ(records.size(), 4u);
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(records[i]["event"], "view");
    EXPECT_EQ(records[i]["view"], switches[i].view);
    EXPECT_EQ(records[i]["from"], switches[i].from);
    EXPECT_EQ(records[i]["back"], switches[i].back);
  }
  EXPECT_EQ(records[3]["event"], "view");
  EXPECT_EQ(records[3]["group"], "InGameViewGroup");
}

}  // namespace
}  // namespace ui_test
