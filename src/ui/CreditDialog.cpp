/*
 * Pages through the credits: Setup and the two page handlers change currentPage and then call
 * ShowPage, which brings the page objects and the label into line with it. The buttons are wired
 * in Start, and the back key takes the same path as the close button, click sound included.
 */
#include "ui/CreditDialog.h"

#include <fmt/format.h>

#include "audio/AudioManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/DialogManager.h"

void CreditDialog::Setup(const DialogParams* /*dialogParams*/) {
  currentPage = 0;
  ShowPage();
}

void CreditDialog::OnNextPage() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  ++currentPage;
  // With three pages, index 2 steps to 3 and wraps to 0.
  if (currentPage >= static_cast<std::int32_t>(contentList.size())) currentPage = 0;
  ShowPage();
}

void CreditDialog::OnPrevPage() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  --currentPage;
  // With three pages, index 0 steps to -1 and wraps to 2.
  if (currentPage < 0) currentPage = static_cast<std::int32_t>(contentList.size()) - 1;
  ShowPage();
}

void CreditDialog::OnClose() {
  AudioManager::I()->PlaySound(MenuSoundIndex::CLICK);
  DialogManager::Hide();
}

void CreditDialog::ShowPage() {
  for (std::size_t i = 0; i < contentList.size(); ++i) {
    if (engine::GameObject* page = contentList[i].Get())
      page->SetActive(static_cast<std::int32_t>(i) == currentPage);
  }
  // currentPage counts from 0 but the label from 1, so index 2 of five pages reads 3 / 5.
  if (engine::Text* label = LBL_PAGE.Get())
    label->text = fmt::format("{} / {}", currentPage + 1, contentList.size());
}

void CreditDialog::Start() {
  if (engine::Button* next = BTN_NEXT.Get()) next->AddListener([this] { OnNextPage(); }, this);
  if (engine::Button* prev = BTN_PREV.Get()) prev->AddListener([this] { OnPrevPage(); }, this);
  if (engine::Button* close = BTN_CLOSE.Get()) close->AddListener([this] { OnClose(); }, this);
}
