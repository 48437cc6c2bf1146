#pragma once
// One set of views, built from its template: the view templates in order, then their instances,
// each created once as a child of the group, initialised and hidden.

#include <string>
#include <vector>

#include "data/ViewIndex.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/View.h"

class ViewGroup : public engine::Behaviour {
 public:
  ViewGroup() { SkipFrameCallbacks(); }

  // Resource paths of the view templates ("UI/Views/EmptyView"), set in the group's template.
  std::vector<std::string> viewObjectList;
  // The instances, in template order (an entry stays empty when its template failed to load).
  std::vector<engine::Ref<View>> viewList;

  // Creates every view of viewObjectList at local (0, 0, 0), scale 1, runs its Init and hides it.
  void InitViews();
  // Shows the first view with `viewID` and returns it; null when the group has none.
  View* SpawmView(ViewIndex viewID);
  // Hides every view with `viewID`.
  void DespawnView(ViewIndex viewID);
  // The first view with `viewID`, unchanged; null when the group has none.
  View* GetView(ViewIndex viewID) const;
};
