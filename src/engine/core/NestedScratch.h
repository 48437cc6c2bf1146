#pragma once
// Working lists for code that runs every frame and may run again inside itself (a hit handler
// whose reaction queries once more): each nesting level borrows its own list, and a returned
// list keeps its capacity for the next borrower, so a steady frame allocates nothing.
//
//   static engine::NestedScratch<Item> scratch;
//   auto lease = scratch.Borrow();
//   std::vector<Item>& items = lease.list();  // empty; valid until the lease ends

#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <typename T>
class NestedScratch {
 public:
  class Lease {
   public:
    explicit Lease(NestedScratch& owner) : owner_(owner), list_(owner.Take()) {}
    ~Lease() { --owner_.depth_; }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& list() { return list_; }

   private:
    NestedScratch& owner_;
    std::vector<T>& list_;
  };

  Lease Borrow() { return Lease(*this); }
  // Lists made so far: the deepest nesting seen.
  std::size_t levels() const { return lists_.size(); }

 private:
  std::vector<T>& Take() {
    // A deque keeps the outer levels' lists in place while a deeper one is added.
    if (lists_.size() <= depth_) lists_.emplace_back();
    std::vector<T>& list = lists_[depth_++];
    list.clear();
    return list;
  }

  std::deque<std::vector<T>> lists_;
  std::size_t depth_ = 0;
};

}  // namespace engine
