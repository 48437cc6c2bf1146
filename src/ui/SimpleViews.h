#pragma once
// Views with no behaviour of their own: the blank page shown while nothing else is, and the page
// that stands for the fight itself.

#include "data/CachedComponent.h"
#include "ui/View.h"

class EmptyView : public View {
 public:
  EmptyView() { SkipFrameCallbacks(); }
};

class BattleView : public View {
 public:
  BattleView() { SkipFrameCallbacks(); }
};

// A plain holder object of the screens that only keeps its own transform at hand.
class ViewContainerObject : public CachedComponent {
 public:
  ViewContainerObject() { SkipFrameCallbacks(); }
};
