#pragma once
// Readable names for the cases of parameterised tests, so --gtest_list_tests and a failure say which
// case it is instead of "/3": the parts are streamed, joined by '_', and reduced to what a test name
// may hold (letters and digits; a minus before a digit reads "m", anything else becomes one '_').
//   TestName("sine", 200, "to", 1600)  -> "sine_200_to_1600"
//   TestName(-0.5, "hard square")      -> "m0_5_hard_square"

#include <cctype>
#include <sstream>
#include <string>

namespace testnames {

template <typename... Parts>
std::string TestName(const Parts&... parts) {
  std::ostringstream joined;
  const char* separator = "";
  ((joined << separator << parts, separator = "_"), ...);
  const std::string text = joined.str();
  std::string name;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      name += static_cast<char>(c);
    } else if (c == '-' && i + 1 < text.size() && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
      name += 'm';
    } else if (!name.empty() && name.back() != '_') {
      name += '_';
    }
  }
  while (!name.empty() && name.back() == '_')
    name.pop_back();
  return name.empty() ? "empty" : name;
}

}  // namespace testnames
