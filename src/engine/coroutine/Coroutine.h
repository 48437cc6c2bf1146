#pragma once
// C++20 coroutines as timed sequences of steps, owned by a Behaviour and resumed once per frame
// after Update. Write one as a function returning Coroutine and wait with co_await:
//
//   Coroutine Opening() {
//     co_await WaitForSeconds(1.5f);   // game seconds
//     co_await NextFrame();
//     co_await WaitUntil([this] { return ready; });
//     co_await OtherSequence();        // runs the other sequence to its end first
//   }
//
// A coroutine does not start until it is given to Behaviour::StartCoroutine (or awaited).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

struct CoroutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(const CoroutineHandle&, const CoroutineHandle&) = default;
};

class Coroutine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct promise_type {
    std::coroutine_handle<> continuation;
    Coroutine get_return_object() { return Coroutine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
    // Frames come from recycled blocks: fighters start short sequences all through a fight.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };

  Coroutine() = default;
  explicit Coroutine(Handle h) : handle_(h) {}
  Coroutine(Coroutine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Coroutine& operator=(Coroutine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Coroutine(const Coroutine&) = delete;
  Coroutine& operator=(const Coroutine&) = delete;
  ~Coroutine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  Handle handle() const { return handle_; }

  // Awaiting a coroutine runs it now, inside the awaiting one, until it finishes.
  struct Awaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept {
      child.promise().continuation = parent;
      return child;
    }
    void await_resume() noexcept {}
  };
  Awaiter operator co_await() const& noexcept { return Awaiter{handle_}; }

 private:
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// What the scheduler waits for before resuming a coroutine.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, Until, FixedUpdate };

// Awaiters record their wait on the coroutine that is running now (the scheduler's current one).
namespace detail {
void SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                    std::function<bool()>* predicate = nullptr);
}

// Resumes in the next frame, after its Update.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::NextFrame, 0); }
  void await_resume() const noexcept {}
};

// Resumes in the first frame whose game time reaches now + seconds (never in the same frame).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::GameSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Like WaitForSeconds, in real (unscaled) seconds.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::RealSeconds, seconds); }
  void await_resume() const noexcept {}
};

// Resumes in the first later frame in which `predicate` returns true (checked once per frame).
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::Until, 0, &predicate); }
  void await_resume() const noexcept {}
};

// Resumes right after the next fixed step's FixedUpdate callbacks.
struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<> h) { detail::SuspendCurrent(h, WaitKind::FixedUpdate, 0); }
  void await_resume() const noexcept {}
};

}  // namespace engine
