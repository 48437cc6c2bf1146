#include "engine/core/BehaviourList.h"

#include <algorithm>

#include "engine/core/Behaviour.h"

namespace engine {

void BehaviourList::Add(Behaviour* b) {
  if (b->updateIndex_ >= 0) return;
  b->updateIndex_ = static_cast<std::int32_t>(entries_.size());
  // A new list takes twice the room the widest list before it needed at once, so the next fight
  // of the same content does not grow it mid-frame (a busier moment than before included).
  if (entries_.size() == entries_.capacity()) entries_.reserve(std::max(entries_.size(), widest_) * 2);
  entries_.push_back(b);
  widest_ = std::max(widest_, entries_.size());
  ++live_;
}

void BehaviourList::Remove(Behaviour* b) {
  if (b->updateIndex_ < 0) return;
  entries_[static_cast<std::size_t>(b->updateIndex_)] = nullptr;
  b->updateIndex_ = -1;
  --live_;
  dirty_ = true;
  if (iterating_ == 0) Sweep();
}

template <typename Fn>
void BehaviourList::Pass(Fn&& fn) {
  ++iterating_;
  const std::size_t n = entries_.size();  // behaviours enabled during the pass wait for the next one
  for (std::size_t i = 0; i < n; ++i) {
    Behaviour* b = entries_[i];
    if (b != nullptr) fn(b);
  }
  if (--iterating_ == 0 && dirty_) Sweep();
}

void BehaviourList::StartPass() {
  Pass([](Behaviour* b) {
    if (!b->started_) {
      b->started_ = true;
      b->Start();
    }
  });
}

void BehaviourList::UpdatePass() {
  Pass([](Behaviour* b) {
    if (!b->started_) {
      b->started_ = true;
      b->Start();
      if (!b->live_) return;
    }
    b->Update();
  });
}

void BehaviourList::FixedUpdatePass() {
  Pass([](Behaviour* b) {
    if (b->started_) b->FixedUpdate();
  });
}

void BehaviourList::LateUpdatePass() {
  Pass([](Behaviour* b) {
    if (b->started_) b->LateUpdate();
  });
}

void BehaviourList::Sweep() {
  std::size_t out = 0;
  for (Behaviour* b : entries_) {
    if (b == nullptr) continue;
    b->updateIndex_ = static_cast<std::int32_t>(out);
    entries_[out++] = b;
  }
  entries_.resize(out);
  dirty_ = false;
}

void BehaviourList::Clear() {
  for (Behaviour* b : entries_) {
    if (b != nullptr) b->updateIndex_ = -1;
  }
  entries_.clear();
  live_ = 0;
  dirty_ = false;
}

}  // namespace engine
