#pragma once
// Formats numbers with the usual standard format strings, invariant culture:
// "" / "G" (general), "D[n]" (integers: digits, zero-padded), "N[n]" (thousands separators),
// "F[n]" (fixed point), "P[n]" (percent), "E[n]" (exponent), "X[n]" (hex, integers).
// An unknown format falls back to general.

#include <cstdint>
#include <string>
#include <string_view>

// Culture hook for the ToString(provider) forms; only the invariant culture exists.
struct FormatProvider {};

std::string FormatInt32(std::int32_t value, std::string_view format);
std::string FormatFloat(float value, std::string_view format);
