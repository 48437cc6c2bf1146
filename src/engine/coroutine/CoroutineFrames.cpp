// Recycled storage for coroutine frames. Frames are sorted into 64-byte size classes up to 2 KiB;
// a freed frame waits in its class's list for the next coroutine of that size. Larger frames use
// the heap directly. Main thread only, as coroutines are.
#include <array>
#include <new>
#include <vector>

#include "engine/coroutine/Coroutine.h"

namespace engine {
namespace {

constexpr std::size_t kClassBytes = 64;
constexpr std::size_t kClasses = 32;  // up to 2 KiB

// Never destroyed, so the waiting blocks stay reachable (not reported as leaks) at exit.
std::array<std::vector<void*>, kClasses>& FreeFrames() {
  static auto* lists = new std::array<std::vector<void*>, kClasses>();
  return *lists;
}

std::size_t ClassOf(std::size_t size) {
  return (size + kClassBytes - 1) / kClassBytes - 1;
}

}  // namespace

void* Coroutine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  std::vector<void*>& free = FreeFrames()[c];
  if (free.empty()) return ::operator new((c + 1) * kClassBytes);
  void* frame = free.back();
  free.pop_back();
  return frame;
}

void Coroutine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  try {
    FreeFrames()[c].push_back(frame);
  } catch (...) {
    ::operator delete(frame);
  }
}

}  // namespace engine
