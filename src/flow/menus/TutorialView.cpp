/*
 * Drives a paged help screen. Awake wires the buttons and collects the key captions once; Setup
 * then returns to the first page and rewrites those captions for the player's current bindings.
 * The next and previous handlers only move curentPage, and ShowPage derives the visible page and
 * the title from it.
 */
#include "flow/menus/TutorialView.h"

#include "audio/AudioManager.h"
#include "engine/ui/UISystem.h"
#include "flow/controls/KeyCaptions.h"
#include "flow/controls/PadHintColumn.h"
#include "flow/menus/MenuSwitch.h"

void TutorialView::Awake() {
  if (engine::Button* button = BTN_NEXT.Get()) button->AddListener([this] { OnNext(); }, this);
  if (engine::Button* button = BTN_PREV.Get()) button->AddListener([this] { OnPre(); }, this);
  if (engine::Button* button = BTN_BACK.Get()) button->AddListener([this] { OnBack(); }, this);
  PadHintColumn::AttachTo(*gameObject());
  std::vector<engine::Text*> texts;
  gameObject()->GetComponentsInChildren<engine::Text>(texts, true);
  for (engine::Text* text : texts) {
    const engine::Transform* cap = text->transform()->parent();
    // Only a text whose direct parent's name starts with "KEY_" counts as a key cap. Its text is
    // stored before any remapping, so ShowKeyCaptions can start from the standard caption on each
    // visit instead of from one it has already changed.
    if (cap != nullptr && cap->gameObject()->name().rfind("KEY_", 0) == 0)
      keyCaps_.push_back({engine::Ref<engine::Text>(text), text->text});
  }
}

void TutorialView::ShowKeyCaptions() {
  engine::InputBindings standard;
  const engine::InputBindings now = PlayerBindings(&standard);
  for (KeyCap& cap : keyCaps_) {
    if (engine::Text* label = cap.label.Get()) label->text = RemappedCaption(cap.standard, standard, now);
  }
}

void TutorialView::Setup(const ViewParams*) {
  // OnBack leaves this flag set, so a view shown again would ignore BACK without the reset.
  leaving_ = false;
  curentPage = 0;
  ShowKeyCaptions();
  ShowPage();
}

bool TutorialView::PreWalkIn() {
  menu_switch::Scenery(UI2D::TUTORIAL);
  return true;
}

void TutorialView::WalkedIn() {
  menu_switch::Arrived();
  if (engine::Button* button = BTN_NEXT.Get()) engine::UISystem::I().SetFocus(button, false);
}

void TutorialView::ShowPage() {
  for (std::size_t i = 0; i < tutorialStep.size(); ++i) {
    if (engine::GameObject* page = tutorialStep[i].Get())
      page->SetActive(static_cast<std::int32_t>(i) == curentPage);
  }
  if (engine::Text* title = LBL_TITLE.Get())
    title->text = curentPage < kFirstAdvancedPage ? "BASIC CONTROL" : "ADVANCE CONTROL";
}

void TutorialView::OnNext() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  const auto count = static_cast<std::int32_t>(tutorialStep.size());
  // With 5 pages, page 4 goes to 0; with no pages the index stays 0.
  curentPage = count > 0 && curentPage + 1 < count ? curentPage + 1 : 0;
  ShowPage();
}

void TutorialView::OnPre() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CHOOSE);
  const auto count = static_cast<std::int32_t>(tutorialStep.size());
  // With 5 pages, page 0 goes back to 4.
  curentPage = curentPage > 0 ? curentPage - 1 : (count > 0 ? count - 1 : 0);
  ShowPage();
}

void TutorialView::OnBack() {
  if (leaving_) return;
  leaving_ = true;
  AudioManager::I()->PlaySound(MenuSoundIndex::BACK);
  menu_switch::ClearedTo(ViewIndex::SettingView);
}
