#pragma once
// Multicast event. Subscribers are called in subscription order. Subscribing or unsubscribing
// while the event is being raised is safe: a subscriber removed mid-broadcast is not called
// afterwards, one added mid-broadcast is first called on the next broadcast. A subscriber may
// also destroy the event itself (say a button's handler that unloads the scene holding the
// button): the broadcast then stops without touching the event again.

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>

namespace engine {

using SubscriptionId = std::uint64_t;

template <typename... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = default;
  Event(Event&&) = default;
  Event& operator=(const Event&) = default;
  Event& operator=(Event&&) = default;
  ~Event() {
    for (Broadcast* b = broadcasts_.innermost; b != nullptr; b = b->outer)
      b->eventDestroyed = true;
  }

  // `owner` is an optional key so an object can drop all of its subscriptions at once.
  SubscriptionId Subscribe(Handler handler, const void* owner = nullptr) {
    SubscriptionId id = ++lastId_;
    // Outside a broadcast the slots past used_ are free (Compact left them there), so objects
    // that subscribe each time they are enabled reuse them instead of growing the deque again.
    if (depth_ == 0 && used_ < entries_.size()) {
      entries_[used_] = Entry{id, owner, std::move(handler)};
    } else {
      entries_.push_back(Entry{id, owner, std::move(handler)});
      used_ = entries_.size() - 1;
    }
    ++used_;
    return id;
  }
  void Unsubscribe(SubscriptionId id) {
    if (id == 0) return;
    for (Entry& e : entries_) {
      if (e.id == id) Mark(e);
    }
    CompactIfIdle();
  }
  void UnsubscribeOwner(const void* owner) {
    if (owner == nullptr) return;
    for (Entry& e : entries_) {
      if (e.owner == owner) Mark(e);
    }
    CompactIfIdle();
  }
  bool HasSubscriber(const void* owner) const {
    for (const Entry& e : entries_) {
      if (e.id != 0 && e.owner == owner) return true;
    }
    return false;
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
      n += e.id != 0 ? 1 : 0;
    return n;
  }
  void Clear() {
    for (Entry& e : entries_)
      Mark(e);
    CompactIfIdle();
  }

  void Invoke(Args... args) {
    Broadcast broadcast{broadcasts_.innermost};
    broadcasts_.innermost = &broadcast;
    ++depth_;
    const std::size_t n = entries_.size();  // later additions wait for the next broadcast
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].id == 0) continue;
      // A deque keeps the running handler in place when a subscriber is added mid-broadcast, and
      // removal only marks the entry, so a handler may unsubscribe itself.
      entries_[i].handler(args...);
      if (broadcast.eventDestroyed) return;  // the handler destroyed this event: it is gone
    }
    broadcasts_.innermost = broadcast.outer;
    if (--depth_ == 0 && dirty_) Compact();
  }

 private:
  // One running Invoke, linked to the one it is nested in; the destructor flags them all.
  struct Broadcast {
    Broadcast* outer;
    bool eventDestroyed = false;
  };
  // The innermost running broadcast; a copy or a move starts with none of its own.
  struct BroadcastLink {
    Broadcast* innermost = nullptr;
    BroadcastLink() = default;
    BroadcastLink(const BroadcastLink&) {}
    BroadcastLink& operator=(const BroadcastLink&) { return *this; }
  };
  struct Entry {
    SubscriptionId id;
    const void* owner;
    Handler handler;
  };
  // Only marks: the entry may be the handler running now, and loops over entries_ must not
  // see it erased under them. Marked entries are swept once no broadcast runs.
  void Mark(Entry& e) {
    if (e.id == 0) return;
    e.id = 0;
    dirty_ = true;
  }
  void CompactIfIdle() {
    if (depth_ == 0 && dirty_) Compact();
  }
  // Moves the live entries to the front in order; the slots behind them are kept empty for
  // later subscriptions (a deque frees the blocks it shrinks out of, and would take them again).
  void Compact() {
    std::size_t keep = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].id == 0) continue;
      if (i != keep) entries_[keep] = std::move(entries_[i]);
      ++keep;
    }
    for (std::size_t i = keep; i < entries_.size(); ++i)
      entries_[i] = Entry{0, nullptr, nullptr};
    used_ = keep;
    dirty_ = false;
  }

  std::deque<Entry> entries_;
  // Entries at and past this index are free slots (id 0), at least while no broadcast runs.
  std::size_t used_ = 0;
  SubscriptionId lastId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
  BroadcastLink broadcasts_;
};

}  // namespace engine
