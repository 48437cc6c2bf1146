#pragma once
// The unqualified name of a type, taken from the compiler's function signature.

#include <string>
#include <string_view>

template <typename T>
std::string TypeName() {
  std::string_view sig = __PRETTY_FUNCTION__;  // "... TypeName() [with T = ns::Name; ...]"
  const std::string_view marker = "T = ";
  std::size_t start = sig.find(marker);
  if (start == std::string_view::npos) return "Unknown";
  start += marker.size();
  std::size_t end = sig.find_first_of(";]", start);
  std::string_view full = sig.substr(start, end - start);
  std::size_t colon = full.rfind("::");
  return std::string(colon == std::string_view::npos ? full : full.substr(colon + 2));
}
