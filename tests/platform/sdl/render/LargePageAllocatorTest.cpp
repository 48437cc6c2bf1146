/*
 * Checks an allocator that switches strategy by size: requests from kLargePageBytes upward should
 * land on a huge-page boundary on Linux, smaller ones need only ordinary alignment. The size cases
 * call AllocateLarge and FreeLarge directly, while the vector test drives the same allocator
 * through the growth and release of a container.
 */
#include "platform/sdl/render/LargePageAllocator.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace sdlbackend {
namespace {

struct LargeCase {
  const char* name;
  std::size_t bytes;
  bool onHugePageBoundary;  // where Linux can back it with huge pages
};
// GoogleTest finds this overload by argument-dependent lookup and prints the case name instead of
// the raw bytes.
void PrintTo(const LargeCase& c, std::ostream* os) {
  *os << c.name;
}

#if defined(__linux__)
constexpr bool kLinux = true;
#else
constexpr bool kLinux = false;
#endif

class LargePageAllocatorSizeTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargePageAllocatorSizeTest, GivesWritableBytesAlignedForHugePagesOnceLargeEnough) {
  const LargeCase& c = GetParam();
  auto* bytes = static_cast<std::uint8_t*>(AllocateLarge(c.bytes));
  ASSERT_NE(bytes, nullptr);
  bytes[0] = 1;
  // Touching the last byte shows that the full length is mapped, which matters for a size like 3 *
  // kLargePageBytes + 5 that ends in a partial page.
  bytes[c.bytes - 1] = 2;
  EXPECT_EQ(bytes[0] + bytes[c.bytes - 1], 3);
  const bool aligned = reinterpret_cast<std::uintptr_t>(bytes) % kLargePageBytes == 0;
  if (c.onHugePageBoundary && kLinux) {
    EXPECT_TRUE(aligned);
  }
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(bytes) % alignof(std::max_align_t), 0u);
  FreeLarge(bytes, c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Sizes, LargePageAllocatorSizeTest,
                         ::testing::Values(LargeCase{"small", 64, false},
                                           LargeCase{"just_below", kLargePageBytes - 1, false},
                                           LargeCase{"one_huge_page", kLargePageBytes, true},
                                           LargeCase{"framebuffer", 1280u * 720u * 4u, true},
                                           LargeCase{"uneven_pages", 3 * kLargePageBytes + 5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LargePageAllocatorVectorTest, GrowsAndKeepsItsTexels) {
  std::vector<std::uint32_t, LargePageAllocator<std::uint32_t>> texels(16, 7u);
  // At 4 bytes a texel this asks for kLargePageBytes + 12 bytes, just past the threshold.
  texels.resize(kLargePageBytes / 4 + 3, 9u);  // moves from the small allocation to a large one
  EXPECT_EQ(texels[15], 7u);
  EXPECT_EQ(texels.back(), 9u);
  texels.clear();
  texels.shrink_to_fit();
  EXPECT_TRUE(texels.empty());
}

}  // namespace
}  // namespace sdlbackend
