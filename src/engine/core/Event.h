#pragma once
// Multicast event. Subscribers are called in subscription order. Subscribing or unsubscribing
// while the event is being raised is safe: a subscriber removed mid-broadcast is not called
// afterwards, one added mid-broadcast is first called on the next broadcast.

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

  // `owner` is an optional key so an object can drop all of its subscriptions at once.
  SubscriptionId Subscribe(Handler handler, const void* owner = nullptr) {
    SubscriptionId id = ++lastId_;
    entries_.push_back(Entry{id, owner, std::move(handler)});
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
    for (const Entry& e : entries_) n += e.id != 0 ? 1 : 0;
    return n;
  }
  void Clear() {
    for (Entry& e : entries_) Mark(e);
    CompactIfIdle();
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();  // later additions wait for the next broadcast
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].id == 0) continue;
      // A deque keeps the running handler in place when a subscriber is added mid-broadcast, and
      // removal only marks the entry, so a handler may unsubscribe itself.
      entries_[i].handler(args...);
    }
    if (--depth_ == 0 && dirty_) Compact();
  }

 private:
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
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    dirty_ = false;
  }

  std::deque<Entry> entries_;
  SubscriptionId lastId_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
