#pragma once
// Base of every full-screen page. A view is an object with a canvas below it; the view manager
// shows and hides it by enabling that canvas, and otherwise leaves it running, so a hidden view's
// per-frame work goes on. Views are built once per view group and never rebuilt.
//
// Hooks in the order a switch calls them: on the view going away PreWalkOut, WalkOut (its length
// is waited for), WalkedOut, SwitchingView; on the view coming in Setup, PreWalkIn, WalkIn (waited
// for), WalkedIn.

#include <string>
#include <vector>

#include "data/ViewIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "ui/ViewParams.h"

class View : public engine::Behaviour {
 public:
  // Set in the template; overwritten with the requested id when the view walks in.
  ViewIndex viewID = ViewIndex::NONE;
  // Large pictures released each time the view walks out.
  std::vector<std::string> texturesUnloadWhenDestroy;
  // The view's canvas, found by Init.
  engine::Ref<engine::Canvas> _canv;

  // Fills the view before it walks in; `viewParams` may be null and lives only for the call.
  virtual void Setup(const ViewParams* viewParams);
  // Redraws after an outside change.
  virtual void Refresh() {}
  // Just before walking in / out; the manager ignores the answer.
  virtual bool PreWalkIn() { return true; }
  virtual bool PreWalkOut() { return true; }
  virtual void WalkedIn() {}
  virtual void WalkedOut() {}
  // Start the walk-in / walk-out animation; return its length in seconds.
  virtual float WalkIn() { return 0; }
  virtual float WalkOut() { return 0; }
  // Shows or hides the view's canvas.
  virtual void SetActiveView(bool isActive);

  // The button the back key (Escape, the phone's back, the pad's B) presses on every screen.
  static constexpr const char* kBackButtonName = "BTN_BACK";

  // Finds the canvas (the first one on the view's object or below it, inactive ones included) and
  // gives it the view's BTN_BACK as its back button.
  void Init();
  // Called while the view walks out, after WalkedOut.
  void SwitchingView() {}
};
