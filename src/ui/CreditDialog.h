#pragma once
// Paged credits: one page object shown at a time, next and previous wrap around, close hides the
// dialog (so does the back key). An optional label shows "page / pages".

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/BaseDialog.h"

class CreditDialog : public BaseDialog {
 public:
  // The pages, in order (template data).
  std::vector<engine::Ref<engine::GameObject>> contentList;
  std::int32_t currentPage = 0;
  engine::Ref<engine::Button> BTN_NEXT;
  engine::Ref<engine::Button> BTN_PREV;
  engine::Ref<engine::Button> BTN_CLOSE;
  engine::Ref<engine::Text> LBL_PAGE;

  void Setup(const DialogParams* dialogParams) override;
  void OnNextPage();
  void OnPrevPage();
  void OnClose();

 protected:
  void Start() override;
  void OnBackKey() override { OnClose(); }

 private:
  // Activates the page at currentPage and deactivates the others.
  void ShowPage();
};
