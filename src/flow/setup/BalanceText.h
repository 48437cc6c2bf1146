#pragma once
// A Kora balance as the set-up screens show it: thousands separated by commas and at least two
// digits (5 → "05", 1234 → "1,234").

#include <cstdint>
#include <string>

std::string BalanceText(std::int64_t amount);
