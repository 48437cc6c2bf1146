#pragma once
// A step waiting in HitFollowUps: any callable of up to kRoom bytes, kept inside the step.
// std::function keeps only two pointers' worth inside and takes the heap for more, which a
// counter's two follow-ups (a handle, a hit and a position or direction) did on every counter.

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

class FollowUpStep {
 public:
  static constexpr std::size_t kRoom = 48;

  FollowUpStep() = default;
  template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FollowUpStep>>>
  FollowUpStep(F&& f) {  // NOLINT: converts from a lambda like std::function
    using Fn = std::decay_t<F>;
    static_assert(sizeof(Fn) <= kRoom && alignof(Fn) <= alignof(std::max_align_t),
                  "a follow-up step captures too much: raise kRoom");
    static_assert(std::is_nothrow_move_constructible_v<Fn>, "a follow-up step must move without throwing");
    ::new (static_cast<void*>(room_)) Fn(std::forward<F>(f));
    ops_ = &kOps<Fn>;
  }
  FollowUpStep(FollowUpStep&& other) noexcept { Take(other); }
  FollowUpStep& operator=(FollowUpStep&& other) noexcept {
    if (this != &other) {
      Reset();
      Take(other);
    }
    return *this;
  }
  FollowUpStep(const FollowUpStep&) = delete;
  FollowUpStep& operator=(const FollowUpStep&) = delete;
  ~FollowUpStep() { Reset(); }

  // Runs the callable (there must be one).
  void operator()() const { ops_->call(room_); }
  explicit operator bool() const { return ops_ != nullptr; }

 private:
  struct Ops {
    void (*call)(void* fn);
    void (*move)(void* from, void* to);  // moves into raw room and ends the source
    void (*destroy)(void* fn);
  };
  template <typename Fn>
  static constexpr Ops kOps = {[](void* fn) { (*static_cast<Fn*>(fn))(); },
                               [](void* from, void* to) {
                                 ::new (to) Fn(std::move(*static_cast<Fn*>(from)));
                                 static_cast<Fn*>(from)->~Fn();
                               },
                               [](void* fn) { static_cast<Fn*>(fn)->~Fn(); }};

  void Take(FollowUpStep& other) noexcept {
    if (other.ops_ == nullptr) return;
    other.ops_->move(other.room_, room_);
    ops_ = std::exchange(other.ops_, nullptr);
  }
  void Reset() noexcept {
    if (ops_ != nullptr) std::exchange(ops_, nullptr)->destroy(room_);
  }

  // Mutable like std::function's target: the step runs as the callable it was given.
  alignas(std::max_align_t) mutable unsigned char room_[kRoom];
  const Ops* ops_ = nullptr;
};
