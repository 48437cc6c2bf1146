/*
 * Turns a number and a short format string into text. Parse splits the format into a kind letter
 * and an optional precision, and the two public functions pick the path from there. Integers
 * handle decimal and hex themselves and share FormatDouble with floats for the fixed, grouped,
 * percent and exponent kinds. A format whose precision is not all digits falls back to the plain
 * number.
 */
#include "data/NumberFormat.h"

#include <fmt/format.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace {

// A precision of -1 means none was given, which leaves each kind to apply its own default.
struct FormatSpec {
  char kind = 'G';
  int precision = -1;
  bool valid = true;
};

FormatSpec Parse(std::string_view format) {
  FormatSpec s;
  if (format.empty()) return s;
  // Upper-casing makes "n2" and "N2" equivalent.
  s.kind = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  if (format.size() > 1) {
    int p = 0;
    for (char c : format.substr(1)) {
      if (!std::isdigit(static_cast<unsigned char>(c))) {
        s.valid = false;
        return s;
      }
      p = p * 10 + (c - '0');
    }
    s.precision = p;
  }
  return s;
}

std::string GroupThousands(const std::string& digits) {
  // digits: optional '-', integer part, optional fraction starting with '.'
  std::size_t start = digits[0] == '-' ? 1 : 0;
  std::size_t dot = digits.find('.');
  std::size_t intEnd = dot == std::string::npos ? digits.size() : dot;
  std::string out = digits.substr(0, start);
  std::string intPart = digits.substr(start, intEnd - start);
  for (std::size_t i = 0; i < intPart.size(); ++i) {
    // A comma goes in wherever a multiple of three digits remains: 1234567 gets one at i = 1 (six
    // left) and i = 4 (three left), giving 1,234,567.
    if (i > 0 && (intPart.size() - i) % 3 == 0) out += ',';
    out += intPart[i];
  }
  return out + digits.substr(intEnd);
}

std::string Exponent(double v, int precision, bool upper) {
  std::string s = fmt::format("{:.{}e}", v, precision < 0 ? 6 : precision);
  // "1.5e+03" → "1.500000E+003" style: three exponent digits.
  std::size_t e = s.find('e');
  std::string mant = s.substr(0, e);
  char sign = s[e + 1];
  int exp = std::atoi(s.c_str() + e + 2);
  return mant + (upper ? "E" : "e") + sign + fmt::format("{:03d}", exp);
}

std::string FormatDouble(double v, const FormatSpec& s, bool isInt) {
  switch (s.kind) {
    case 'F':
      return fmt::format("{:.{}f}", v, s.precision < 0 ? 2 : s.precision);
    case 'N':
      return GroupThousands(fmt::format("{:.{}f}", v, s.precision < 0 ? 2 : s.precision));
    case 'P':
      // The value is a fraction, so 0.256 becomes "25.60 %".
      return GroupThousands(fmt::format("{:.{}f}", v * 100.0, s.precision < 0 ? 2 : s.precision)) + " %";
    case 'E':
      return Exponent(v, s.precision, true);
    default:
      if (isInt) return fmt::format("{}", static_cast<long long>(v));
      // Narrowing back to float prints the shortest text for that float: 0.1f gives 0.1, not the
      // longer digits of its double value.
      return fmt::format("{}", static_cast<float>(v));
  }
}

}  // namespace

std::string FormatInt32(std::int32_t value, std::string_view format) {
  FormatSpec s = Parse(format);
  if (!s.valid) return fmt::format("{}", value);
  if (s.kind == 'D') {
    const int width = s.precision < 0 ? 0 : s.precision;
    // Widened first, since the lowest 32-bit value has no positive 32-bit counterpart. The sign is
    // added after padding, so -5 with "D3" gives "-005".
    std::string digits = fmt::format("{:0{}d}", std::llabs(static_cast<long long>(value)), width);
    return value < 0 ? "-" + digits : digits;
  }
  if (s.kind == 'X') {
    // The unsigned cast shows negatives in two's complement, so -1 becomes FFFFFFFF.
    return fmt::format("{:0{}X}", static_cast<std::uint32_t>(value), s.precision < 0 ? 0 : s.precision);
  }
  if (s.kind == 'N' || s.kind == 'F' || s.kind == 'P' || s.kind == 'E') {
    FormatSpec intFormat = s;
    if (intFormat.precision < 0 && s.kind != 'E') intFormat.precision = 2;
    return FormatDouble(static_cast<double>(value), intFormat, true);
  }
  return fmt::format("{}", value);
}

std::string FormatFloat(float value, std::string_view format) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  FormatSpec s = Parse(format);
  if (!s.valid || s.kind == 'D' || s.kind == 'X') return fmt::format("{}", value);
  return FormatDouble(static_cast<double>(value), s, false);
}
