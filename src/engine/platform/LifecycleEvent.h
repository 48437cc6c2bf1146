#pragma once
// Subscriber list for the application's lifecycle notifications. Shaped like engine::Event
// (Subscribe / Unsubscribe / Invoke / Clear / count) so Application can switch to it by changing
// one alias. Subscribers run in subscription order; one removed during a broadcast is not called
// afterwards, one added during a broadcast first runs on the next. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename... Args>
class LifecycleEvent {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = std::uint64_t;

  // Returns an id for Unsubscribe; never 0. The handler is owned by the list.
  Id Subscribe(Handler handler) {
    entries_.push_back(Entry{++lastId_, std::move(handler)});
    return lastId_;
  }
  void Unsubscribe(Id id) {
    for (Entry& e : entries_) {
      if (e.id == id) e.id = 0;
    }
    CompactUnlessInvoking();
  }
  void Clear() {
    for (Entry& e : entries_)
      e.id = 0;
    CompactUnlessInvoking();
  }
  std::size_t count() const {
    std::size_t n = 0;
    for (const Entry& e : entries_)
      n += e.id != 0 ? 1 : 0;
    return n;
  }

  void Invoke(Args... args) {
    ++depth_;
    const std::size_t n = entries_.size();  // later additions wait for the next broadcast
    for (std::size_t i = 0; i < n; ++i) {
      if (entries_[i].id == 0) continue;
      // Copied: the handler may subscribe (reallocating the vector) or unsubscribe itself.
      Handler handler = entries_[i].handler;
      handler(args...);
    }
    --depth_;
    CompactUnlessInvoking();
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
  };
  // Removed entries are only marked while a broadcast walks the list, and dropped afterwards.
  void CompactUnlessInvoking() {
    if (depth_ == 0) std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
  }

  std::vector<Entry> entries_;
  Id lastId_ = 0;
  int depth_ = 0;
};

}  // namespace engine
