/*
 * Keeps one Entry per started coroutine and resumes it when its wait is over. Start runs a routine
 * up to its first wait. The awaiter then reaches Suspend through detail::SuspendCurrent, which
 * records in the current entry what to wait for, and ResumeFrame or ResumeFixed later picks it up.
 * Finished entries are marked dead first and moved to the spare list by Compact, which is held
 * back while iterating_ is above zero so that loops by index stay valid. Each owner's
 * coroutineCount goes up in Start and down once when the entry ends.
 */
#include "engine/coroutine/CoroutineScheduler.h"

#include <exception>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// Lives on the heap behind a unique_ptr, so a reference to it survives entries_ growing when a
// running coroutine starts another.
struct CoroutineScheduler::Entry {
  std::uint64_t id = 0;
  Behaviour* owner = nullptr;
  Coroutine root;
  // The handle that waited last. It can belong to a child awaited by root, so it is not always
  // root's own handle.
  std::coroutine_handle<> resume;
  WaitKind kind = WaitKind::NextFrame;
  // End of a timed wait, on the game clock or the real clock depending on kind.
  double target = 0;
  std::int64_t frame = 0;
  std::int64_t fixedStep = 0;
  // Not owned: it must stay alive for as long as the wait lasts.
  std::function<bool()>* predicate = nullptr;
  // True while resume() is on the stack, when the frames must not be destroyed.
  bool running = false;
  // Ended for callers, though the entry may stay in entries_ until Compact.
  bool dead = false;
};

namespace {
// Game and real time are sums of frame steps; allow for the rounding of those sums.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

// Hands control straight to the awaiting coroutine, so a parent goes on within the same Resume
// call. Without one, the no-op handle returns control to Resume.
std::coroutine_handle<> Coroutine::FinalAwaiter::await_suspend(Handle h) noexcept {
  if (auto next = h.promise().continuation) return next;
  return std::noop_coroutine();
}

// Rethrows only to learn the type. Nothing leaves this function, so the coroutine goes on to its
// final suspend point and the scheduler's caller sees no exception.
void Coroutine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("coroutine stopped by an exception: {}", e.what());
  } catch (...) {
    Log::Error("coroutine stopped by an unknown exception");
  }
}

void detail::SuspendCurrent(std::coroutine_handle<> h, WaitKind kind, double seconds,
                            std::function<bool()>* predicate) {
  if (CoroutineScheduler* s = CoroutineScheduler::Current()) {
    s->Suspend(h, kind, seconds, predicate);
  } else {
    Log::Error("a coroutine waited outside the engine; it will never resume");
  }
}

CoroutineScheduler::CoroutineScheduler() = default;
CoroutineScheduler::~CoroutineScheduler() {
  Clear();
}

CoroutineScheduler* CoroutineScheduler::Current() {
  Engine* e = Engine::Current();
  return e != nullptr ? &e->coroutines() : nullptr;
}

CoroutineHandle CoroutineScheduler::Start(Behaviour* owner, Coroutine routine) {
  // An empty or already finished routine gets an empty handle and no entry.
  if (!routine.valid() || routine.done()) return {};
  // Finished entries are kept for reuse: a fight starts short sequences all the time.
  std::unique_ptr<Entry> entry;
  if (spare_.empty()) {
    entry = std::make_unique<Entry>();
  } else {
    entry = std::move(spare_.back());
    spare_.pop_back();
    *entry = Entry{};
  }
  // Ids start at 1 and keep rising, so an old handle does not match a reused entry.
  entry->id = ++lastId_;
  entry->owner = owner;
  entry->resume = routine.handle();
  entry->root = std::move(routine);
  entry->frame = Time::frameCount();
  Entry* raw = entry.get();
  entries_.push_back(std::move(entry));
  // Counted before Resume, because a routine without waits finishes in there and counts down
  // again.
  if (owner != nullptr) ++owner->coroutineCount;
  CoroutineHandle handle{raw->id};
  Resume(*raw);  // runs until its first wait, like a plain call
  return handle;
}

void CoroutineScheduler::Resume(Entry& entry) {
  // Saved because a coroutine can start another one while it runs; the outer one must be current
  // again afterwards.
  Entry* previous = current_;
  current_ = &entry;
  entry.running = true;
  entry.resume.resume();
  entry.running = false;
  current_ = previous;
  // Catches both a normal end and a stop asked for during the run, which Finish could only note as
  // dead.
  if (entry.dead || entry.root.done()) Finish(entry);
}

void CoroutineScheduler::Finish(Entry& entry) {
  if (entry.running) {  // stopped from inside itself: finish once it has suspended
    entry.dead = true;
    return;
  }
  // Clearing the owner along with the count keeps the entry from being counted down twice.
  if (entry.owner != nullptr) --entry.owner->coroutineCount;
  entry.owner = nullptr;
  entry.dead = true;
  entry.root = Coroutine();  // destroys the frames, awaited children included
  dirty_ = true;
  if (iterating_ == 0) Compact();
}

void CoroutineScheduler::Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds,
                                 std::function<bool()>* predicate) {
  if (current_ == nullptr) {
    Log::Error("a coroutine waited while no coroutine was running; it will never resume");
    return;
  }
  Entry& e = *current_;
  // From here the next Resume continues at h, which may be a child's frame.
  e.resume = h;
  e.kind = kind;
  // Stamps the wait so that the pass of this same frame skips it.
  e.frame = Time::frameCount();
  e.fixedStep = fixedSteps_;
  e.predicate = predicate;
  if (kind == WaitKind::GameSeconds) e.target = Time::timeAsDouble() + seconds;
  if (kind == WaitKind::RealSeconds) e.target = Time::realtimeAsDouble() + seconds;
}

void CoroutineScheduler::Stop(CoroutineHandle handle) {
  if (!handle) return;
  for (auto& e : entries_) {
    if (e->id == handle.id && !e->dead) {
      Finish(*e);
      // Must leave the loop here, since Finish may have run Compact and changed entries_.
      return;
    }
  }
}

void CoroutineScheduler::StopAll(const Behaviour* owner) {
  if (owner == nullptr || owner->coroutineCount == 0) return;
  // Holds Compact back, so finishing one entry does not shift the ones still to be checked.
  ++iterating_;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = *entries_[i];
    if (e.owner == owner && !e.dead) Finish(e);
  }
  --iterating_;
  if (iterating_ == 0 && dirty_) Compact();
}

bool CoroutineScheduler::IsRunning(CoroutineHandle handle) const {
  for (const auto& e : entries_) {
    if (e->id == handle.id) return !e->dead;
  }
  return false;
}

std::size_t CoroutineScheduler::runningCount() const {
  std::size_t n = 0;
  for (const auto& e : entries_)
    n += e->dead ? 0 : 1;
  return n;
}

void CoroutineScheduler::ResumeFrame() {
  const std::int64_t frame = Time::frameCount();
  const double now = Time::timeAsDouble();
  const double real = Time::realtimeAsDouble();
  ++iterating_;
  const std::size_t n = entries_.size();  // coroutines started during this pass wait for the next frame
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    // A wait begun in frame 10 is looked at from frame 11 on, so even a wait of 0 seconds takes
    // one frame.
    if (e.dead || e.frame >= frame) continue;
    bool ready = false;
    switch (e.kind) {
      case WaitKind::NextFrame:
        ready = true;
        break;
      case WaitKind::GameSeconds:
        // A 0.5 second wait begun at 2.0 has target 2.5, and a clock that reads 2.4999995 already
        // passes.
        ready = now + kTimeEpsilon >= e.target;
        break;
      case WaitKind::RealSeconds:
        ready = real + kTimeEpsilon >= e.target;
        break;
      case WaitKind::Until:
        ready = e.predicate == nullptr || (*e.predicate)();
        break;
      // Left to ResumeFixed.
      case WaitKind::FixedUpdate:
        break;
    }
    // Checked again because the predicate runs outside code that may have stopped this entry.
    if (ready && !e.dead) Resume(e);
  }
  --iterating_;
  if (iterating_ == 0 && dirty_) Compact();
}

void CoroutineScheduler::ResumeFixed() {
  // Raised before the loop: a wait stamped 4 resumes in pass 5, while one made during pass 5 is
  // stamped 5 and waits for pass 6.
  ++fixedSteps_;
  ++iterating_;
  const std::size_t n = entries_.size();
  for (std::size_t i = 0; i < n; ++i) {
    Entry& e = *entries_[i];
    if (!e.dead && e.kind == WaitKind::FixedUpdate && e.fixedStep < fixedSteps_) Resume(e);
  }
  --iterating_;
  if (iterating_ == 0 && dirty_) Compact();
}

void CoroutineScheduler::Compact() {
  std::size_t keep = 0;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    // A dead entry still on the stack stays; its Resume calls Finish, which sets dirty_ again.
    if (entries_[i]->dead && !entries_[i]->running) {
      entries_[i]->root = Coroutine();
      spare_.push_back(std::move(entries_[i]));
    } else {
      // Closes gaps in order: of live A, dead B, live C, C moves to slot 1, keep ends at 2 and B
      // goes to the spares.
      if (keep != i) entries_[keep] = std::move(entries_[i]);
      ++keep;
    }
  }
  entries_.resize(keep);
  dirty_ = false;
}

void CoroutineScheduler::Clear() {
  // Destroying frames runs destructors; should one stop a coroutine, Compact must not change the
  // list under this loop.
  ++iterating_;
  for (auto& e : entries_) {
    if (!e->dead) {
      if (e->owner != nullptr) --e->owner->coroutineCount;
      e->owner = nullptr;
      e->dead = true;
      e->root = Coroutine();
    }
  }
  --iterating_;
  entries_.clear();
  dirty_ = false;
}

}  // namespace engine
