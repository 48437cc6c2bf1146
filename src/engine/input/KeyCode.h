#pragma once
// Keyboard keys as the engine names them. Backends translate their own key codes into these;
// bindings files name keys by the strings below (matched without regard to case).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// One list feeds both the enum and the name table so they cannot drift apart.
// clang-format off
#define VALDROME_KEY_CODES(X)                                                                          \
  X(None)                                                                                              \
  X(A) X(B) X(C) X(D) X(E) X(F) X(G) X(H) X(I) X(J) X(K) X(L) X(M) X(N) X(O) X(P) X(Q) X(R) X(S)      \
  X(T) X(U) X(V) X(W) X(X) X(Y) X(Z)                                                                   \
  X(Digit0) X(Digit1) X(Digit2) X(Digit3) X(Digit4) X(Digit5) X(Digit6) X(Digit7) X(Digit8) X(Digit9)  \
  X(UpArrow) X(DownArrow) X(LeftArrow) X(RightArrow)                                                   \
  X(Space) X(Enter) X(Escape) X(Backspace) X(Tab) X(CapsLock)                                          \
  X(LeftShift) X(RightShift) X(LeftCtrl) X(RightCtrl) X(LeftAlt) X(RightAlt)                           \
  X(Insert) X(Delete) X(Home) X(End) X(PageUp) X(PageDown)                                             \
  X(F1) X(F2) X(F3) X(F4) X(F5) X(F6) X(F7) X(F8) X(F9) X(F10) X(F11) X(F12)                           \
  X(Minus) X(Equals) X(LeftBracket) X(RightBracket) X(Backslash) X(Semicolon) X(Quote)                 \
  X(Comma) X(Period) X(Slash) X(Backquote)                                                             \
  X(Keypad0) X(Keypad1) X(Keypad2) X(Keypad3) X(Keypad4) X(Keypad5) X(Keypad6) X(Keypad7)             \
  X(Keypad8) X(Keypad9) X(KeypadPlus) X(KeypadMinus) X(KeypadMultiply) X(KeypadDivide)                 \
  X(KeypadEnter) X(KeypadPeriod)                                                                       \
  X(PrintScreen) X(Pause)

enum class KeyCode : std::uint16_t {
#define VALDROME_KEY_ENUM(name) name,
  VALDROME_KEY_CODES(VALDROME_KEY_ENUM)
#undef VALDROME_KEY_ENUM
  Count
};
// clang-format on

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

// The key's name as written in bindings files ("A", "Digit1", "LeftArrow", "Space", "F5"...).
// Out-of-range values give "None".
std::string_view KeyCodeName(KeyCode key);

// Reverse of KeyCodeName, ignoring case. "None" and unknown names give nullopt.
std::optional<KeyCode> ParseKeyCode(std::string_view name);

}  // namespace engine
