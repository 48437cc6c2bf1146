#pragma once
// Switches between the full-screen views, one current at a time, with a two-phase transition: the
// current view walks out, then the requested one walks in. Keeps a history of view ids for going
// back, and swaps the whole set of views when the game moves between menu and battle. One per run,
// kept across scene loads by the boot; the static calls use that instance.
//
// A switch during a walk-out or a walk-in cancels it at once and starts over from the view that is
// current at that moment. Walking out takes the view's WalkOut seconds plus three frames; walking
// in its WalkIn seconds (at least one frame); then WalkedIn and the switch's callback.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/SingletonMono.h"
#include "data/ViewIndex.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/coroutine/Coroutine.h"
#include "ui/View.h"
#include "ui/ViewGroup.h"
#include "ui/ViewParams.h"

class ViewManager : public SingletonMono<ViewManager> {
 public:
  using SwitchAction = std::function<void()>;

  ViewManager() { SkipFrameCallbacks(); }

  // The group templates; scenes and tests may point them elsewhere.
  std::string mainGroupTemplate = "UI/MainViewGroup";
  std::string ingameGroupTemplate = "UI/IngameViewGroup";

  // The id the latest switch asked for.
  ViewIndex currentViewIndex = ViewIndex::NONE;
  // Where a view waits before walking in, and where the current view stands.
  engine::Vector3 standByPos{-1000000.0f, 0.0f, 0.0f};
  engine::Vector3 originPos{0.0f, 0.0f, 0.0f};
  // Run once the requested view has walked in.
  SwitchAction switchAction;
  engine::Ref<View> currentView;
  engine::Ref<View> nextView;
  // The history, oldest first: the ids of the views switched away from.
  std::vector<ViewIndex> stackView;
  // Handed to the next view's Setup.
  std::unique_ptr<ViewParams> paramSwitchView;
  engine::Ref<ViewGroup> viewGroup;

  // Requests a switch (the forms without an id switch to EmptyView).
  static void SwitchView(ViewIndex viewID);
  static void SwitchView(ViewIndex viewID, SwitchAction switchAction);
  static void SwitchView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams, SwitchAction switchAction);
  static void SwitchView(SwitchAction switchAction);
  // Back to the id on top of the history (callers make sure there is one; without, it is logged).
  static void SwitchPrevious(std::unique_ptr<ViewParams> viewParams, SwitchAction switchAction);
  // Forgets the history, then switches.
  static void BackEmptyWithView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams,
                                SwitchAction switchAction);
  // Refresh of the current view, if any.
  static void RefreshView();
  // The view of that id in the current group, or null.
  static View* GetView(ViewIndex viewID);
  // Starts DoSwitchViewGroup on the manager.
  static void SwitchViewGroup(ViewGroupIndex index);

  // Replaces the group: the old one is destroyed with its views, the other template is built, the
  // history is cleared and no view is current until the next switch. One frame per step.
  engine::Coroutine DoSwitchViewGroup(ViewGroupIndex index);
  // Start-up: an empty history, the main group built, a switch to EmptyView. One frame per step.
  engine::Coroutine DoInitalize();
  // Called during every walk-out; nothing to free yet.
  void UnloadResources(bool forceUnload);

 private:
  void _SwitchView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams, SwitchAction action);
  void StopSequences();
  void LoadNextView();
  void CreateGroup(const std::string& path);
  engine::Coroutine WalkOutSequence();
  engine::Coroutine WalkInSequence();

  engine::CoroutineHandle walkOut_;
  engine::CoroutineHandle walkIn_;
};
