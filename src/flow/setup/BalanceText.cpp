/*
 * Groups the digits of the absolute amount in threes and adds the minus sign last, so it never
 * shifts a comma.
 */
#include "flow/setup/BalanceText.h"

#include <fmt/format.h>

std::string BalanceText(std::int64_t amount) {
  const bool negative = amount < 0;
  std::string digits = fmt::format("{:02}", negative ? -amount : amount);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // For 1234567, n is 7 and commas go in before i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return negative ? "-" + out : out;
}
