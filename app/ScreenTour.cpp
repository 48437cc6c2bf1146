#include "ScreenTour.h"

#include <cstdio>

#include "data/GameManager.h"
#include "engine/core/Engine.h"
#include "flow/GlobalGUI.h"
#include "flow/menus/MenuView.h"
#include "flow/setup/ChooseView.h"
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

ScreenTour::ScreenTour(engine::Engine& engine, std::string view, int presses)
    : engine_(engine), view_(std::move(view)), presses_(presses) {
  if (!view_.empty()) engine_.onEndOfFrame.Subscribe([this] { Step(); }, this);
}

ScreenTour::~ScreenTour() {
  engine_.onEndOfFrame.UnsubscribeOwner(this);
}

void ScreenTour::Step() {
  const ViewManager* views = ViewManager::Existing();
  if (views == nullptr) return;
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
  auto* chooser = dynamic_cast<ChooseView*>(views->currentView.Get());
  if (presses_ <= 0 || chooser == nullptr || GlobalGUI::Existing()->AnyCurtainUp()) return;
  if (++wait_ < kPressGap) return;
  wait_ = 0;
  --presses_;
  chooser->OnDone();
}

}  // namespace game_entry
