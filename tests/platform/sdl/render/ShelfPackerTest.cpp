/*
 * Checks the packing of rectangles into pages, both for whole lists through PackShelves and for a
 * single page through ShelfPacker. The parameterised test verifies general rules on every result:
 * sizes kept, padding kept around each item, pages within the limit and the expected page count.
 * The remaining tests pin down refusals and exact page sizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/render/ShelfPacker.h"

namespace sdlbackend {
namespace {

using engine::IntRect;
using engine::IntSize;

// Gap between two rectangles along the axis where they are apart (negative when they overlap).
int Gap(const IntRect& a, const IntRect& b) {
  // One of the two differences is positive when the boxes are apart on that axis. For {2, 2, 10,
  // 10} and {14, 2, 10, 10} gapX is 14 - 12 = 2 and gapY is -10, so the gap is 2.
  const int gapX = std::max(b.x - (a.x + a.w), a.x - (b.x + b.w));
  const int gapY = std::max(b.y - (a.y + a.h), a.y - (b.y + b.h));
  return std::max(gapX, gapY);
}

struct PackCase {
  const char* name;
  std::vector<IntSize> sizes;
  int maxSide;
  std::size_t pages;
};
void PrintTo(const PackCase& c, std::ostream* os) {
  *os << c.name;
}

class PackTest : public ::testing::TestWithParam<PackCase> {};

TEST_P(PackTest, PlacesEverythingApartAndInsideItsPage) {
  const PackCase& c = GetParam();
  constexpr int kPadding = 2;
  const std::optional<PackResult> result = PackShelves(c.sizes, kPadding, c.maxSide);
  // An assertion, because the result is dereferenced from here on.
  ASSERT_TRUE(result.has_value()) << c.name;
  ASSERT_EQ(result->placements.size(), c.sizes.size());
  EXPECT_EQ(result->pages.size(), c.pages) << c.name;
  for (std::size_t i = 0; i < c.sizes.size(); ++i) {
    const PackedRect& p = result->placements[i];
    ASSERT_LT(static_cast<std::size_t>(p.page), result->pages.size());
    const IntSize page = result->pages[static_cast<std::size_t>(p.page)];
    EXPECT_EQ(p.rect.w, c.sizes[i].width);
    EXPECT_EQ(p.rect.h, c.sizes[i].height);
    EXPECT_GE(p.rect.x, kPadding);
    EXPECT_GE(p.rect.y, kPadding);
    // Padding is required at the far edges too, so an item needs its width plus twice the padding.
    EXPECT_LE(p.rect.x + p.rect.w + kPadding, page.width) << c.name << " item " << i;
    EXPECT_LE(p.rect.y + p.rect.h + kPadding, page.height) << c.name << " item " << i;
    EXPECT_LE(page.width, c.maxSide);
    EXPECT_LE(page.height, c.maxSide);
    // Looking back only at earlier items compares each pair once. Items on other pages are skipped
    // because coordinates start anew on each page.
    for (std::size_t j = 0; j < i; ++j) {
      if (result->placements[j].page != p.page) continue;
      EXPECT_GE(Gap(p.rect, result->placements[j].rect), kPadding) << c.name << " items " << j << "," << i;
    }
  }
}

// Gives a repeatable spread of sizes, with widths from 8 to 67 and heights from 6 to 95.
std::vector<IntSize> Mixed(int count) {
  std::vector<IntSize> sizes;
  for (int i = 0; i < count; ++i)
    sizes.push_back({8 + (i * 37) % 60, 6 + (i * 53) % 90});
  return sizes;
}

// In the overflow case a row takes 2 + 60 + 2 + 60 + 2 = 126 of 128 pixels, so a page holds two
// rows of two and twelve items need three pages. The exact fit uses 2 + 60 + 2 = 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, PackTest,
    ::testing::Values(PackCase{"one", {{10, 20}}, 64, 1}, PackCase{"puppet parts", Mixed(24), 1024, 1},
                      PackCase{"many small", std::vector<IntSize>(200, IntSize{16, 16}), 4096, 1},
                      PackCase{"overflow into pages", std::vector<IntSize>(12, IntSize{60, 60}), 128, 3},
                      PackCase{"exact fit", {{60, 60}}, 64, 1}),
    [](const auto& info) {
      // Googletest does not accept spaces in parameter names.
      std::string name = info.param.name;
      for (char& ch : name)
        ch = ch == ' ' ? '_' : ch;
      return name;
    });

TEST(ShelfPacker, RejectsWhatCannotFit) {
  // One pixel too wide would be 61 here: 63 + 2 * 2 = 67 passes the limit of 64.
  const IntSize tooWide[] = {{63, 10}};
  EXPECT_FALSE(PackShelves(tooWide, 2, 64).has_value());
  const IntSize empty[] = {{0, 10}};
  EXPECT_FALSE(PackShelves(empty, 2, 64).has_value());
  // An empty list is a valid request, unlike an item without width.
  EXPECT_TRUE(PackShelves({}, 2, 64).has_value());

  // Width 30 plus a padding of 1 on both sides fills the page, so each insert needs a shelf of its
  // own. Two shelves use 1 + 14 + 1 + 14 + 1 = 31 rows, and a third would need 46 of the 32.
  ShelfPacker page({32, 32}, 1);
  EXPECT_TRUE(page.Insert(30, 14).has_value());
  EXPECT_TRUE(page.Insert(30, 14).has_value());
  EXPECT_FALSE(page.Insert(30, 14).has_value());  // third shelf would pass the bottom
  EXPECT_EQ(page.UsedHeight(), 31);
}

TEST(ShelfPacker, PagesAreTrimmedToWhatTheyHold) {
  const IntSize sizes[] = {{10, 10}, {10, 10}};
  const std::optional<PackResult> result = PackShelves(sizes, 2, 4096);
  ASSERT_TRUE(result.has_value());
  ASSERT_EQ(result->pages.size(), 1u);
  // Both items share a shelf: 2 + 10 + 2 + 10 + 2 = 26 wide and 2 + 10 + 2 = 14 high, far below
  // the limit of 4096.
  EXPECT_EQ(result->pages[0], (IntSize{26, 14}));
}

}  // namespace
}  // namespace sdlbackend
