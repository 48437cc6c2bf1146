/*
 * Turns key codes into names and back through one table built from the enum's own macro list, so a
 * code's number is its index.
 */
#include "engine/input/KeyCode.h"

#include <array>

#include "engine/input/NameMatch.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, kKeyCodeCount> kKeyNames = {
#define VALDROME_KEY_NAME(name) #name,
    VALDROME_KEY_CODES(VALDROME_KEY_NAME)
#undef VALDROME_KEY_NAME
};

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kKeyNames.size() ? kKeyNames[index] : kKeyNames[0];
}

std::optional<KeyCode> ParseKeyCode(std::string_view name) {
  // Index 0 is None, so starting at 1 makes that name fail like an unknown one.
  for (std::size_t i = 1; i < kKeyNames.size(); ++i) {
    if (NamesMatch(kKeyNames[i], name)) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
