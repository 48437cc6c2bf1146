/*
 * Drives the running game through its screens from two engine events: Step at the end of a frame
 * and AfterInput when input is pumped. Step works through its stages in order (menu ready, view
 * switched, dialog shown, done presses, named presses), and an early return means the same stage
 * is tried again next frame. The members switched_, wait_ and nextPress_ carry the progress
 * between frames. A tour to "RewardView" is handled by StepToReward alone and does not reach the
 * later stages.
 */
#include "ScreenTour.h"

#include <charconv>
#include <cstdio>
#include <optional>

#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/InputFeed.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuView.h"
#include "flow/setup/ChooseView.h"
#include "ui/DialogManager.h"
#include "ui/UiEnumNames.h"
#include "ui/ViewManager.h"

namespace game_entry {
namespace {

// Frames between two presses: a panel slide and a little more.
constexpr int kPressGap = 45;

// Views other than the two named get VERSUS, so the mode is set whatever screen is asked for.
GameMode ModeOf(ViewIndex view) {
  switch (view) {
    case ViewIndex::BossView:
      return GameMode::BOSS;
    case ViewIndex::PrepareFightView:
      return GameMode::CHALLENGES;
    default:
      return GameMode::VERSUS;
  }
}

bool CurtainUp() {
  const GlobalGUI* gui = GlobalGUI::Existing();
  return gui != nullptr && gui->AnyCurtainUp();
}

// The canvas the button is drawn with, when it is shown (a hidden view or dialog only has its
// canvas disabled).
const engine::Canvas* ShownCanvasOf(const engine::Button& button) {
  // A button without a RectTransform or a canvas counts as hidden, the same as one on a disabled
  // canvas.
  const auto* rt = dynamic_cast<const engine::RectTransform*>(button.gameObject()->transform());
  const engine::Canvas* canvas = rt != nullptr ? rt->canvas() : nullptr;
  return canvas != nullptr && canvas->isActiveAndEnabled() ? canvas : nullptr;
}

// The shown, pressable button called `name` on the topmost canvas, or null.
engine::Button* ShownButton(const std::string& name) {
  engine::Button* best = nullptr;
  int bestOrder = 0;
  for (engine::Button* button : engine::FindObjectsOfType<engine::Button>()) {
    const engine::Canvas* canvas = ShownCanvasOf(*button);
    if (canvas == nullptr || button->gameObject()->name() != name || !button->isActiveAndEnabled() ||
        !button->IsInteractable())
      continue;
    // The first match is taken whatever its order, so negative sort orders work too. After that
    // only a strictly higher order replaces it: with orders 0, 10, 10 the second button is kept.
    if (best == nullptr || canvas->sortOrder > bestOrder) {
      best = button;
      bestOrder = canvas->sortOrder;
    }
  }
  return best;
}

// The warrior card at display position `position` of the current pick screen, or null.
engine::Button* WarriorCard(int position) {
  const ViewManager* views = ViewManager::Existing();
  const auto* chooser =
      views != nullptr ? dynamic_cast<const ChooseView*>(views->currentView.Get()) : nullptr;
  if (chooser == nullptr || chooser->warriorListContent.Get() == nullptr) return nullptr;
  const engine::Transform* content = chooser->warriorListContent->transform();
  // The range check also catches the -1 that Press passes when no number could be read.
  if (position < 0 || position >= content->childCount()) return nullptr;
  const auto* item = content->GetChild(position)->gameObject()->GetComponent<CharacterItem>();
  return item != nullptr ? item->BTN_CHOOSE.Get() : nullptr;
}

}  // namespace

ScreenTour::ScreenTour(engine::Engine& engine, engine::InputFeed& feed, TourOptions options)
    : engine_(engine), feed_(feed), options_(std::move(options)) {
  // With no view to go to, the switch counts as done and Step starts at the curtain check.
  switched_ = options_.view.empty();
  if (!options_.view.empty() || options_.donePresses > 0 || !options_.presses.empty() ||
      !options_.dialog.empty()) {
    // Both callbacks capture this, so the destructor has to unsubscribe them by owner, and the
    // engine must outlive the tour.
    engine_.onEndOfFrame.Subscribe([this] { Step(); }, this);
    engine_.onPumpInput.Subscribe([this] { AfterInput(); }, this);
  }
}

ScreenTour::~ScreenTour() {
  engine_.onEndOfFrame.UnsubscribeOwner(this);
  engine_.onPumpInput.UnsubscribeOwner(this);
}

void ScreenTour::AfterInput() {
  if (!backPending_) return;
  // Cleared before the feed, so one request gives one back key.
  backPending_ = false;
  feed_.Feed(engine::InputEvent::Back());
}

bool ScreenTour::Press(const std::string& what) {
  if (what == "back") {
    backPending_ = true;
    return true;
  }
  engine::Button* button = nullptr;
  if (what.rfind("warrior:", 0) == 0) {
    int position = -1;
    const char* first = what.data() + 8;
    // The number starts after the 8 characters of "warrior:". When none can be read, from_chars
    // leaves position at -1, which finds no card and makes Press return false.
    std::from_chars(first, what.data() + what.size(), position);
    button = WarriorCard(position);
  } else {
    button = ShownButton(what);
  }
  if (button == nullptr) return false;
  button->Press();
  return true;
}

void ScreenTour::StepToReward() {
  if (!switched_) {
    const ViewManager* views = ViewManager::Existing();
    auto* menu = views != nullptr ? dynamic_cast<MenuView*>(views->currentView.Get()) : nullptr;
    if (menu == nullptr || !menu->IsInteractive()) return;
    // Set before OnFight so that FIGHT is pressed once; later frames go straight to the battle
    // below.
    switched_ = true;
    menu->OnFight();
    return;
  }
  InGameManager* battle = InGameManager::Existing();
  // Repeated each frame from the start of the fight until battleEnded() turns true.
  if (battle != nullptr && battle->fightStarted() && !battle->battleEnded()) battle->SetEnemyDead();
}

void ScreenTour::Step() {
  const ViewManager* views = ViewManager::Existing();
  if (options_.view == "RewardView") {
    StepToReward();
    return;
  }
  if (!switched_) {
    const auto* menu = views != nullptr ? dynamic_cast<const MenuView*>(views->currentView.Get()) : nullptr;
    if (menu == nullptr || !menu->IsInteractive()) return;
    const std::optional<ViewIndex> id = EnumFromName<ViewIndex>(options_.view);
    if (!id) {
      std::printf("--view %s: no such view\n", options_.view.c_str());
      options_ = {};
      return;
    }
    switched_ = true;
    // The mode is set before the switch is requested, so it is already in place when the new view
    // opens. The callback holds its own copy of the view index and does not depend on this call's
    // locals.
    GameManager::I()->gameMode = ModeOf(*id);
    GlobalGUI::UIView()->StartoadView([target = *id] { ViewManager::SwitchView(target); });
    return;
  }
  if (CurtainUp()) return;
  // Waits until there is a current view. The name is cleared whether or not it was known, so the
  // dialog is shown, or the message printed, once.
  if (!options_.dialog.empty() && views != nullptr && views->currentView.Get() != nullptr) {
    if (const std::optional<DialogIndex> dialog = EnumFromName<DialogIndex>(options_.dialog)) {
      DialogManager::Show(*dialog);
    } else {
      std::printf("--dialog %s: no such dialog\n", options_.dialog.c_str());
    }
    options_.dialog.clear();
  }
  const auto* menu = views != nullptr ? dynamic_cast<const MenuView*>(views->currentView.Get()) : nullptr;
  if (menu != nullptr && !menu->IsInteractive()) return;
  if (options_.donePresses > 0) {
    auto* chooser = views != nullptr ? dynamic_cast<ChooseView*>(views->currentView.Get()) : nullptr;
    // The || stops at a missing chooser, so wait_ counts only frames with a pick screen up, and
    // the press falls on the 45th of them. Until donePresses reaches 0 the named presses below do
    // not start.
    if (chooser == nullptr || ++wait_ < kPressGap) return;
    wait_ = 0;
    --options_.donePresses;
    chooser->OnDone();
    return;
  }
  if (nextPress_ >= options_.presses.size() || ++wait_ < kPressGap) return;
  // wait_ is left as it is on a failed press, so the next try comes one frame later and not after
  // another full gap.
  if (!Press(options_.presses[nextPress_])) return;  // not there yet: try again next frame
  wait_ = 0;
  ++nextPress_;
}

}  // namespace game_entry
