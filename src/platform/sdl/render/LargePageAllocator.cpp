/*
 * Takes large Linux buffers from huge-page-aligned memory and all others from operator new, both
 * functions choosing by the same size test.
 */
#include "platform/sdl/render/LargePageAllocator.h"

#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace sdlbackend {

void* AllocateLarge(std::size_t bytes) {
#if defined(__linux__)
  if (bytes >= kLargePageBytes) {
    // Rounds up to whole huge pages: 3 MiB becomes 4 MiB.
    const std::size_t rounded = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* pointer = nullptr;
    if (posix_memalign(&pointer, kLargePageBytes, rounded) != 0) throw std::bad_alloc();
    // Only advice: without huge pages the buffer works the same.
    madvise(pointer, rounded, MADV_HUGEPAGE);
    return pointer;
  }
#endif
  return ::operator new(bytes);
}

void FreeLarge(void* pointer, std::size_t bytes) noexcept {
#if defined(__linux__)
  // `bytes` must match the allocation, as it alone picks the release call.
  if (bytes >= kLargePageBytes) {
    std::free(pointer);
    return;
  }
#endif
  ::operator delete(pointer);
}

}  // namespace sdlbackend
