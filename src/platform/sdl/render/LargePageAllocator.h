#pragma once
// Storage for the rasteriser's big pictures (texture pages, the framebuffer). A frame reads and
// writes megabytes of them a row at a time, and a row of a wide page lies on its own 4 KiB pages:
// on Linux, buffers of 2 MiB and more are aligned and marked for huge pages, so the processor's
// address cache keeps up. Elsewhere (and for small buffers) it is the plain allocator.

#include <cstddef>
#include <new>

namespace sdlbackend {

// The granule of a huge page; buffers at least this large are put on huge pages where possible.
inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// Allocates `bytes`; FreeLarge(pointer, bytes) gives it back.
void* AllocateLarge(std::size_t bytes);
void FreeLarge(void* pointer, std::size_t bytes) noexcept;

template <typename T>
struct LargePageAllocator {
  using value_type = T;

  LargePageAllocator() = default;
  template <typename U>
  LargePageAllocator(const LargePageAllocator<U>&) {}  // NOLINT: converting, as allocators are

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateLarge(count * sizeof(T)));
  }
  void deallocate(T* pointer, std::size_t count) noexcept { FreeLarge(pointer, count * sizeof(T)); }

  template <typename U>
  bool operator==(const LargePageAllocator<U>&) const {
    return true;
  }
};

}  // namespace sdlbackend
