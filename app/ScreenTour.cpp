#include "ScreenTour.h"

#include <cstdio>

#include "battle/InGameManager.h"
#include "data/GameManager.h"
#include "engine/core/Engine.h"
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

}  // namespace

ScreenTour::ScreenTour(engine::Engine& engine, std::string view, int presses, std::string dialog)
    : engine_(engine), view_(std::move(view)), presses_(presses), dialog_(std::move(dialog)) {
  if (!view_.empty()) engine_.onEndOfFrame.Subscribe([this] { Step(); }, this);
}

ScreenTour::~ScreenTour() {
  engine_.onEndOfFrame.UnsubscribeOwner(this);
}

void ScreenTour::StepToReward() {
  if (!switched_) {
    const ViewManager* views = ViewManager::Existing();
    auto* menu = views != nullptr ? dynamic_cast<MenuView*>(views->currentView.Get()) : nullptr;
    if (menu == nullptr || !menu->IsInteractive()) return;
    switched_ = true;
    menu->OnFight();
    return;
  }
  InGameManager* battle = InGameManager::Existing();
  if (battle != nullptr && battle->fightStarted() && !battle->battleEnded()) battle->SetEnemyDead();
}

void ScreenTour::Step() {
  const ViewManager* views = ViewManager::Existing();
  if (views == nullptr) return;
  if (view_ == "RewardView") {
    StepToReward();
    return;
  }
  if (!switched_) {
    const auto* menu = dynamic_cast<const MenuView*>(views->currentView.Get());
    if (menu == nullptr || !menu->IsInteractive()) return;
    const std::optional<ViewIndex> id = EnumFromName<ViewIndex>(view_);
    if (!id) {
      std::printf("--view %s: no such view\n", view_.c_str());
      view_.clear();
      return;
    }
    switched_ = true;
    GameManager::I()->gameMode = ModeOf(*id);
    GlobalGUI::UIView()->StartoadView([target = *id] { ViewManager::SwitchView(target); });
    return;
  }
  if (!dialog_.empty() && views->currentView.Get() != nullptr && !GlobalGUI::Existing()->AnyCurtainUp()) {
    if (const std::optional<DialogIndex> dialog = EnumFromName<DialogIndex>(dialog_)) {
      DialogManager::Show(*dialog);
    } else {
      std::printf("--dialog %s: no such dialog\n", dialog_.c_str());
    }
    dialog_.clear();
  }
  auto* chooser = dynamic_cast<ChooseView*>(views->currentView.Get());
  if (presses_ <= 0 || chooser == nullptr || GlobalGUI::Existing()->AnyCurtainUp()) return;
  if (++wait_ < kPressGap) return;
  wait_ = 0;
  --presses_;
  chooser->OnDone();
}

}  // namespace game_entry
