// The numbers and settings the menu screens show as text.

#include <gtest/gtest.h>

#include "flow/menus/MenuText.h"

namespace {

// Checks the two text helpers of the menus, one for the balance and one for rewards, with plain
// values and no booted game.
TEST(MenusTextTest, KoraBalanceHasThousandsSeparatorsAndAtLeastTwoDigits) {
  struct Case {
    std::int64_t value;
    const char* text;
  };
  // Padding applies to the digits and not to the sign, so -5 becomes -05.
  const Case cases[] = {{0, "00"},       {7, "07"},         {12, "12"},          {999, "999"},
                        {1000, "1,000"}, {12345, "12,345"}, {100000, "100,000"}, {1234567, "1,234,567"},
                        {-5, "-05"},     {-4200, "-4,200"}};
  for (const Case& c : cases)
    EXPECT_EQ(menu_text::Power(c.value), c.text) << c.value;
}

// The sign alone decides, not the exact value -1; zero is a disclosed reward and is shown.
TEST(MenusTextTest, ANegativeRewardIsUndisclosed) {
  EXPECT_EQ(menu_text::Reward(-1), "x???");
  EXPECT_EQ(menu_text::Reward(-300), "x???");
  EXPECT_EQ(menu_text::Reward(0), "x0");
  EXPECT_EQ(menu_text::Reward(900), "x900");
}

}  // namespace
