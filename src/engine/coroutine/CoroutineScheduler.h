#pragma once
// Runs the coroutines of all behaviours. Owned by the Engine; Behaviour::StartCoroutine is the front door.

#include <memory>
#include <vector>

#include "engine/coroutine/Coroutine.h"

namespace engine {

class Behaviour;

class CoroutineScheduler {
 public:
  CoroutineScheduler();
  ~CoroutineScheduler();

  CoroutineHandle Start(Behaviour* owner, Coroutine routine);
  void Stop(CoroutineHandle handle);
  void StopAll(const Behaviour* owner);
  bool IsRunning(CoroutineHandle handle) const;
  std::size_t runningCount() const;

  // Resumes every coroutine whose wait is over: once per frame, after Update.
  void ResumeFrame();
  // Resumes the coroutines waiting for a fixed step; after each FixedUpdate pass.
  void ResumeFixed();
  void Clear();

  // Called by the awaiters of the coroutine that is running now.
  void Suspend(std::coroutine_handle<> h, WaitKind kind, double seconds, std::function<bool()>* predicate);
  static CoroutineScheduler* Current();

 private:
  struct Entry;
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  void Compact();

  std::vector<std::unique_ptr<Entry>> entries_;
  std::vector<std::unique_ptr<Entry>> spare_;  // finished entries, reused by Start
  Entry* current_ = nullptr;
  std::uint64_t lastId_ = 0;
  std::int64_t fixedSteps_ = 0;
  int iterating_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
