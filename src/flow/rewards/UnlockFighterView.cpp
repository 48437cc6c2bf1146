/*
 * Shows the full picture and name of one warrior, then leaves for the view queued in the game
 * manager. Setup looks the record up by GameManager's showUnlockWarrior, so that id must be set
 * before the view is, and queuViewIndex before OK is pressed.
 */
#include "flow/rewards/UnlockFighterView.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "data/ConfigDataManager.h"
#include "data/ConfigWarrior.h"
#include "data/GameManager.h"
#include "engine/ui/UISystem.h"
#include "flow/menus/MenuSwitch.h"
#include "ui/UI2DManager.h"

namespace {
constexpr const char* kUnknownAvatar = "000000";
}  // namespace

void UnlockFighterView::Awake() {
  if (engine::Button* b = BTN_OK.Get()) b->AddListener([this] { OnOK(); }, this);
}

void UnlockFighterView::Setup(const ViewParams*) {
  leaving_ = false;
  const ConfigWarrior* table = ConfigDataManager::configWarrior;
  const ConfigWarriorRecord* warrior =
      table != nullptr ? table->GetRecord(GameManager::I()->showUnlockWarrior) : nullptr;
  // Without a table or a matching record the picture becomes the "000000" sprite and the name
  // stays empty.
  const std::string avatar = warrior != nullptr ? warrior->GetFullAvatar() : kUnknownAvatar;
  if (UI2DManager* sceneries = UI2DManager::Existing()) sceneries->ShowUnlockWarrior(avatar);
  if (engine::Image* picture = IMG_WARRIOR.Get())
    picture->SetSpriteByName(fmt::format("{}/{}", avatarPack, avatar));
  if (engine::Text* name = LBL_NAME.Get()) name->text = warrior != nullptr ? warrior->name : "";
}

bool UnlockFighterView::PreWalkIn() {
  menu_switch::Scenery(UI2D::UNLOCK);
  return true;
}

void UnlockFighterView::WalkedIn() {
  menu_switch::Arrived();
  if (engine::Button* b = BTN_OK.Get()) engine::UISystem::I().SetFocus(b, false);
}

void UnlockFighterView::OnOK() {
  // A second press would start the switch again; Setup clears the flag for the next visit.
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  menu_switch::To(GameManager::I()->queuViewIndex);
}
