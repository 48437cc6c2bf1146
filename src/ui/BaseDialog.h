#pragma once
// Base of every dialog: a window over the views with a canvas of its own below the dialog's
// object. Dialogs are built once at start-up and live for the whole run; the dialog manager shows
// and hides them by enabling that canvas and refills them through Setup.
//
// Keys: while a dialog is the top one, its `defaultButton` holds the keyboard and gamepad focus
// (Enter, J or the pad's A presses it; the arrows show the focus ring and move it to the others),
// and the back key (Escape, the phone's back, the pad's B) reaches the dialog's OnBackKey.

#include <cstdint>
#include <string>
#include <vector>

#include "data/CachedComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "ui/DialogIndex.h"
#include "ui/DialogParams.h"

class BaseDialog : public CachedComponent {
 public:
  // Set in the template.
  DialogIndex dialogID = DialogIndex::NONE;
  // Large pictures released each time the dialog is hidden.
  std::vector<std::string> texturesUnloadWhenDestroy;
  // The dialog's canvas, found by Init.
  engine::Ref<engine::Canvas> _canv;
  // The button that takes the focus when the dialog comes on top (may be empty).
  engine::Ref<engine::Button> defaultButton;

  // Fills the dialog; `dialogParams` may be null and lives only for the call.
  virtual void Setup(const DialogParams* dialogParams);
  // The dialog came on top: the focus moves to its default button.
  virtual void WalkIn();
  // The dialog goes away: the focus leaves it.
  virtual void WalkOut();
  // Shows or hides the dialog's canvas.
  virtual void SetActiveDialog(bool isActive);

  // Finds the canvas (the first one on the dialog's object or below it, inactive ones included)
  // and remembers its template sort order.
  void Init();
  // Draws at the template's sort order plus `depth`, so a dialog opened from a dialog lies over it.
  void SetStackDepth(int depth);

 protected:
  // The dialog is the manager's top dialog and shown.
  bool IsOnTop() const;
  // Called in Update when the back key went down while this dialog is on top, but not in the frame
  // it came on top: the key that opened it, or that closed the one above, is spent. Enter likewise.
  virtual void OnBackKey() {}

  void Update() override;

 private:
  int baseSortOrder_ = 0;
  std::int64_t topFrame_ = -1;
};
