// Kora balances on the set-up screens: thousands separated, at least two digits.

#include <gtest/gtest.h>

#include "flow/setup/BalanceText.h"

namespace {

// Runs amounts through BalanceText and compares the exact text, from zero up to the largest 32-bit
// value.
TEST(SetupBalanceTextTest, ThousandsAreSeparatedAndSmallAmountsHaveTwoDigits) {
  struct Case {
    std::int64_t amount;
    const char* text;
  };
  // Only amounts below ten get a leading zero; a comma appears from 1000 on, before each group of
  // three digits.
  const Case cases[] = {{0, "00"},
                        {5, "05"},
                        {12, "12"},
                        {999, "999"},
                        {1000, "1,000"},
                        {1234, "1,234"},
                        {65536, "65,536"},
                        {1000000, "1,000,000"},
                        {2147483647, "2,147,483,647"}};
  for (const Case& c : cases)
    EXPECT_EQ(BalanceText(c.amount), c.text) << c.amount;
}

}  // namespace
