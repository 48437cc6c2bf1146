/*
 * Checks a pool of reusable lists lent out as leases. A lease taken while another is held gets a
 * different list, and a lease leaving scope hands its list back. The level count therefore follows
 * the deepest nesting, not the number of borrows.
 */
#include "engine/core/NestedScratch.h"

#include <gtest/gtest.h>

using engine::NestedScratch;

namespace {

TEST(NestedScratchTest, NestedBorrowsGetTheirOwnLists) {
  NestedScratch<int> scratch;
  auto outer = scratch.Borrow();
  outer.list() = {1, 2, 3};
  {
    auto inner = scratch.Borrow();
    EXPECT_NE(&inner.list(), &outer.list());
    EXPECT_TRUE(inner.list().empty());
    inner.list().push_back(9);
  }
  EXPECT_EQ(outer.list(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(scratch.levels(), 2u);
}

TEST(NestedScratchTest, AReturnedListComesBackEmptyWithItsCapacity) {
  NestedScratch<int> scratch;
  const int* storage = nullptr;
  {
    auto lease = scratch.Borrow();
    lease.list().assign(100, 7);
    // Kept only to compare addresses later, never read through.
    storage = lease.list().data();
  }
  auto again = scratch.Borrow();
  EXPECT_TRUE(again.list().empty());
  EXPECT_GE(again.list().capacity(), 100u);
  again.list().push_back(1);
  EXPECT_EQ(again.list().data(), storage);  // no new storage for the next borrower
  EXPECT_EQ(scratch.levels(), 1u);
}

}  // namespace
