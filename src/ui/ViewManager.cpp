/*
 * Runs a view switch as two coroutines. A request stores its id, params and callback in members;
 * WalkOutSequence retires the current view, LoadNextView shows and fills the requested one, and
 * WalkInSequence makes it current and runs the callback. With no current view the walk-out is
 * skipped. Because the request lives in members, a newer one overwrites it, so both coroutines are
 * stopped first.
 */
#include "ui/ViewManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"
#include "ui/UiEnumNames.h"
#include "ui/UiTextures.h"
#include "ui/UiTrace.h"

void ViewManager::SwitchView(ViewIndex viewID) {
  I()->_SwitchView(viewID, nullptr, nullptr);
}

void ViewManager::SwitchView(ViewIndex viewID, SwitchAction action) {
  I()->_SwitchView(viewID, nullptr, std::move(action));
}

void ViewManager::SwitchView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams, SwitchAction action) {
  I()->_SwitchView(viewID, std::move(viewParams), std::move(action));
}

void ViewManager::SwitchView(SwitchAction action) {
  I()->_SwitchView(ViewIndex::EmptyView, nullptr, std::move(action));
}

void ViewManager::SwitchPrevious(std::unique_ptr<ViewParams> viewParams, SwitchAction action) {
  ViewManager* m = I();
  if (m->stackView.empty()) {
    engine::Log::Error("[ViewManager] No view to go back to");
    return;
  }
  // The id is passed by value, so it outlives the pop: _SwitchView sees that it equals the top of
  // the history and removes that entry.
  m->_SwitchView(m->stackView.back(), std::move(viewParams), std::move(action));
}

void ViewManager::BackEmptyWithView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams,
                                    SwitchAction action) {
  ViewManager* m = I();
  // Cleared before the switch, which still pushes the view being left: coming from MenuView, the
  // history then holds just MenuView.
  m->stackView.clear();
  m->_SwitchView(viewID, std::move(viewParams), std::move(action));
}

void ViewManager::RefreshView() {
  if (View* view = I()->currentView.Get()) view->Refresh();
}

View* ViewManager::GetView(ViewIndex viewID) {
  ViewGroup* group = I()->viewGroup.Get();
  return group != nullptr ? group->GetView(viewID) : nullptr;
}

void ViewManager::SwitchViewGroup(ViewGroupIndex index) {
  ViewManager* m = I();
  m->StartCoroutine(m->DoSwitchViewGroup(index));
}

void ViewManager::UnloadResources(bool /*forceUnload*/) {}

void ViewManager::_SwitchView(ViewIndex viewID, std::unique_ptr<ViewParams> viewParams, SwitchAction action) {
  StopSequences();
  paramSwitchView = std::move(viewParams);
  currentViewIndex = viewID;
  switchAction = std::move(action);
  View* current = currentView.Get();
  // A step back is recognised by the id, not by the caller. With history [A, B] and C current, a
  // plain request for B leaves [A], while a request for D gives [A, B, C].
  const bool back = !stackView.empty() && stackView.back() == viewID;
  ui_trace::ViewSwitch(viewID, current != nullptr ? current->viewID : ViewIndex::NONE, back);
  if (back) {
    stackView.pop_back();
  } else if (current != nullptr) {
    stackView.push_back(current->viewID);
  }
  if (current == nullptr) {
    LoadNextView();
  } else {
    walkOut_ = StartCoroutine(WalkOutSequence());
  }
}

void ViewManager::StopSequences() {
  StopCoroutine(walkOut_);
  StopCoroutine(walkIn_);
  walkOut_ = {};
  walkIn_ = {};
}

engine::Coroutine ViewManager::WalkOutSequence() {
  float seconds = 0;
  if (View* view = currentView.Get()) {
    view->PreWalkOut();
    seconds = view->WalkOut();
  }
  // Each step after a wait fetches the view again and tolerates null, instead of keeping a pointer
  // across frames.
  co_await engine::WaitForSeconds(seconds);
  if (View* view = currentView.Get()) view->WalkedOut();
  co_await engine::NextFrame();
  if (View* view = currentView.Get()) view->SwitchingView();
  co_await engine::NextFrame();
  if (View* view = currentView.Get()) {
    ui_textures::Release(view->texturesUnloadWhenDestroy);
    if (ViewGroup* group = viewGroup.Get()) group->DespawnView(view->viewID);
  }
  currentView.Reset();
  co_await engine::NextFrame();
  UnloadResources(false);
  LoadNextView();
  co_await engine::NextFrame();
}

void ViewManager::LoadNextView() {
  ViewGroup* group = viewGroup.Get();
  // A view left in nextView by an earlier request was shown but never became current; it is hidden
  // before another is picked.
  if (View* pending = nextView.Get(); pending != nullptr && group != nullptr)
    group->DespawnView(pending->viewID);
  View* view = group != nullptr ? group->SpawmView(currentViewIndex) : nullptr;
  nextView = engine::Ref<View>(view);
  if (view == nullptr) {
    engine::Log::Error("[ViewManager] Not found {}", EnumName(currentViewIndex));
    return;
  }
  view->transform()->SetLocalPosition(standByPos);
  view->transform()->SetLocalScale({1, 1, 1});
  // The view is filled while it stands at standByPos, before WalkInSequence moves it to originPos.
  // The manager keeps ownership of the params.
  view->Setup(paramSwitchView.get());
  walkIn_ = StartCoroutine(WalkInSequence());
}

engine::Coroutine ViewManager::WalkInSequence() {
  View* view = nextView.Get();
  // Current from here on, before the animation ends, so a switch requested during the walk-in
  // walks this view out.
  currentView = nextView;
  nextView.Reset();
  if (view == nullptr) co_return;
  view->viewID = currentViewIndex;
  view->PreWalkIn();
  view->transform()->SetLocalPosition(originPos);
  view->transform()->SetLocalScale({1, 1, 1});
  co_await engine::WaitForSeconds(view->WalkIn());
  // Taken first: WalkedIn may already ask for the next switch, which brings its own callback.
  SwitchAction action = std::move(switchAction);
  // A moved-from std::function has an unspecified value, so it is emptied explicitly.
  switchAction = nullptr;
  if (View* shown = currentView.Get()) shown->WalkedIn();
  if (action) action();
}

void ViewManager::CreateGroup(const std::string& path) {
  engine::GameObject* instance =
      engine::Instantiate(engine::Resources::Load<engine::Prefab>(path), transform());
  ViewGroup* group = instance != nullptr ? instance->GetComponent<ViewGroup>() : nullptr;
  if (instance != nullptr) {
    instance->transform()->SetLocalPosition({0, 0, 0});
    instance->transform()->SetLocalScale({1, 1, 1});
    if (group == nullptr) engine::Log::Error("[ViewManager] {} has no view group on its root", path);
  }
  // Assigned even when null: after a failed load there is no group, and a later switch logs "Not
  // found".
  viewGroup = engine::Ref<ViewGroup>(group);
  if (group != nullptr) group->InitViews();
}

engine::Coroutine ViewManager::DoInitalize() {
  stackView.clear();
  co_await engine::NextFrame();
  CreateGroup(mainGroupTemplate);
  co_await engine::NextFrame();
  // With no current view this goes straight to LoadNextView and adds nothing to the history.
  _SwitchView(ViewIndex::EmptyView, nullptr, nullptr);
  co_await engine::NextFrame();
}

engine::Coroutine ViewManager::DoSwitchViewGroup(ViewGroupIndex index) {
  // The views walking now belong to the group about to go.
  StopSequences();
  if (ViewGroup* old = viewGroup.Get()) engine::Object::Destroy(old->gameObject());
  // The references are emptied at once, so no step in the following frames reaches the old group's
  // views through them.
  viewGroup.Reset();
  currentView.Reset();
  nextView.Reset();
  co_await engine::NextFrame();
  // Any index other than InGameViewGroup builds the main group.
  CreateGroup(index == ViewGroupIndex::InGameViewGroup ? ingameGroupTemplate : mainGroupTemplate);
  ui_trace::ViewGroupChange(index);
  co_await engine::NextFrame();
  stackView.clear();
  currentViewIndex = ViewIndex::EmptyView;
  currentView.Reset();
  nextView.Reset();
  paramSwitchView.reset();
  co_await engine::NextFrame();
}
