/*
 * Converts input events to and from short JSON arrays whose first element names the event, such as
 * ["key", "Space", 1]. FromJson runs Parse, which finds the name in kKinds, checks the element
 * count, validates the elements and calls the matching factory. The factories pack each kind of
 * event into the same few fields (id, code, on, x, y), and ToJson unpacks them again. Parse, the
 * factories, ToJson and kKinds therefore share one layout per kind and have to change together.
 */
#include "engine/input/InputEvent.h"

#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The position of a name is the numeric value of its TouchPhase: "ended" is at 3, as is
// TouchPhase::Ended. Parse and ToJson both cast on that basis, so the order must follow the enum.
constexpr std::array<std::string_view, 5> kPhaseNames{"began", "moved", "stationary", "ended", "canceled"};
constexpr int kMaxId = std::numeric_limits<int>::max();
// Largest width or height Parse accepts; the smallest is 1, so an empty viewport is refused.
constexpr int kMaxViewport = 65535;

// Carries the message from the parsing helpers to FromJson. Where one element is at fault, the
// text starts with its index, as in "[2]: unknown phase 'x'".
struct EventError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Kinds {
  InputEvent::Kind kind;
  std::string_view name;
  std::size_t size;  // elements with the name
};

// One row per kind, used in both directions. The size counts the name too: "ptr" has 5 for name,
// id, phase, x and y. The array length is written out, so it has to grow with a new row.
constexpr std::array<Kinds, 13> kKinds{{
    {InputEvent::Kind::Key, "key", 3},
    {InputEvent::Kind::Pointer, "ptr", 5},
    {InputEvent::Kind::MouseMove, "move", 3},
    {InputEvent::Kind::MouseButton, "mouse", 3},
    {InputEvent::Kind::Wheel, "wheel", 3},
    {InputEvent::Kind::PadButton, "pad", 4},
    {InputEvent::Kind::PadAxis, "axis", 4},
    {InputEvent::Kind::PadConnected, "plug", 3},
    {InputEvent::Kind::Back, "back", 1},
    {InputEvent::Kind::ReleaseAll, "release", 1},
    {InputEvent::Kind::Pause, "pause", 2},
    {InputEvent::Kind::Quit, "quit", 1},
    {InputEvent::Kind::Viewport, "view", 3},
}};

// A kind without a row would get the first row and be written as "key", so each new kind needs its
// row in kKinds.
const Kinds& KindOf(InputEvent::Kind kind) {
  for (const Kinds& k : kKinds) {
    if (k.kind == kind) return k;
  }
  return kKinds[0];
}

// A whole number from `min` to `max`; `what` names the field in the message.
int WholeNumber(const nlohmann::json& json, std::size_t at, const char* what, long long min, long long max) {
  const nlohmann::json& v = json[at];
  // A number written as 1.0 is stored as floating point and is refused here, as are true and
  // false.
  if (!v.is_number_integer()) throw EventError(fmt::format("[{}]: {}: expected a whole number", at, what));
  bool fits = false;
  // The library stores large positive numbers as unsigned. Read as signed, 18446744073709551615
  // would become -1, so the comparison is done unsigned. The `min <= 0` test comes first because a
  // negative minimum cast to unsigned would turn into a huge one.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    fits = (min <= 0 || u >= static_cast<std::uint64_t>(min)) && u <= static_cast<std::uint64_t>(max);
  } else {
    const auto s = v.get<std::int64_t>();
    fits = s >= min && s <= max;
  }
  if (!fits)
    throw EventError(fmt::format("[{}]: {} {} is out of range ({} to {})", at, what, v.dump(), min, max));
  return static_cast<int>(v.get<std::int64_t>());
}

// Accepts just the numbers 0 and 1; JSON booleans fail in WholeNumber.
bool Flag(const nlohmann::json& json, std::size_t at, const char* what) {
  return WholeNumber(json, at, what, 0, 1) == 1;
}

float Number(const nlohmann::json& json, std::size_t at, const char* what) {
  const nlohmann::json& v = json[at];
  // The type test must come first, because get<double>() on a string throws the library's own
  // exception, which FromJson does not catch. The size test comes before the cast, as a double
  // beyond the float range has no defined float value. Whole numbers are accepted too.
  if (!v.is_number() || !std::isfinite(v.get<double>()) ||
      std::abs(v.get<double>()) > std::numeric_limits<float>::max()) {
    throw EventError(fmt::format("[{}]: {}: expected a number", at, what));
  }
  return static_cast<float>(v.get<double>());
}

std::string Name(const nlohmann::json& json, std::size_t at, const char* what) {
  const nlohmann::json& v = json[at];
  if (!v.is_string()) throw EventError(fmt::format("[{}]: {}: expected a name", at, what));
  return v.get<std::string>();
}

// Works in three steps: find the row by name, check the element count, then read the elements for
// that kind. Each case ends in a factory call or an EventError, so a partly read event is never
// returned.
InputEvent Parse(const nlohmann::json& json) {
  if (!json.is_array() || json.empty() || !json[0].is_string()) {
    throw EventError("expected an event such as [\"key\", \"Space\", 1]");
  }
  const std::string name = json[0].get<std::string>();
  const Kinds* kind = nullptr;
  for (const Kinds& k : kKinds) {
    if (k.name == name) kind = &k;
  }
  if (kind == nullptr) throw EventError(fmt::format("[0]: unknown event '{}'", name));
  // A plugged pad may name how it marks its buttons as a fourth element.
  const bool styled = kind->kind == InputEvent::Kind::PadConnected && json.size() == kind->size + 1;
  // The helpers index the array without a bounds check, so this test is what makes json[1] to
  // json[4] valid below. "plug" passes with 3 or 4 elements.
  if (json.size() != kind->size && !styled) {
    throw EventError(fmt::format("a '{}' event has {} elements, not {}", name, kind->size, json.size()));
  }
  InputEvent e;
  e.kind = kind->kind;
  switch (e.kind) {
    case InputEvent::Kind::Key: {
      const std::string key = Name(json, 1, "key");
      const std::optional<KeyCode> code = ParseKeyCode(key);
      if (!code) throw EventError(fmt::format("[1]: unknown key '{}'", key));
      return InputEvent::Key(*code, Flag(json, 2, "down"));
    }
    case InputEvent::Kind::Pointer: {
      const int id = WholeNumber(json, 1, "pointer id", 0, kMaxId);
      const std::string phase = Name(json, 2, "phase");
      // The index of the matching name becomes the phase. The coordinates are read only after a
      // match, so an unknown phase is reported ahead of a bad x or y.
      for (std::size_t i = 0; i < kPhaseNames.size(); ++i) {
        if (kPhaseNames[i] == phase) {
          return InputEvent::Pointer(id, static_cast<TouchPhase>(i), Number(json, 3, "x"),
                                     Number(json, 4, "y"));
        }
      }
      throw EventError(fmt::format("[2]: unknown phase '{}'", phase));
    }
    case InputEvent::Kind::MouseMove:
      return InputEvent::MouseMove(Number(json, 1, "x"), Number(json, 2, "y"));
    case InputEvent::Kind::MouseButton:
      // The highest button is kMouseButtonCount - 1, so 0, 1 and 2 are accepted.
      return InputEvent::MouseButton(WholeNumber(json, 1, "mouse button", 0, Input::kMouseButtonCount - 1),
                                     Flag(json, 2, "down"));
    case InputEvent::Kind::Wheel:
      return InputEvent::Wheel(Number(json, 1, "x"), Number(json, 2, "y"));
    case InputEvent::Kind::PadButton: {
      const int pad = WholeNumber(json, 1, "gamepad id", 0, kMaxId);
      const std::string button = Name(json, 2, "button");
      const std::optional<GamepadButton> b = ParseGamepadButton(button);
      if (!b) throw EventError(fmt::format("[2]: unknown gamepad button '{}'", button));
      return InputEvent::PadButton(pad, *b, Flag(json, 3, "down"));
    }
    case InputEvent::Kind::PadAxis: {
      const int pad = WholeNumber(json, 1, "gamepad id", 0, kMaxId);
      const std::string axis = Name(json, 2, "axis");
      const std::optional<GamepadAxis> a = ParseGamepadAxis(axis);
      if (!a) throw EventError(fmt::format("[2]: unknown gamepad axis '{}'", axis));
      return InputEvent::PadAxis(pad, *a, Number(json, 3, "value"));
    }
    case InputEvent::Kind::PadConnected: {
      // Stays Generic for the three-element form, which names no style.
      GamepadStyle style = GamepadStyle::Generic;
      if (styled) {
        const std::string name = Name(json, 3, "pad style");
        const std::optional<GamepadStyle> parsed = ParseGamepadStyle(name);
        if (!parsed) throw EventError(fmt::format("[3]: unknown pad style '{}'", name));
        style = *parsed;
      }
      return InputEvent::PadConnected(WholeNumber(json, 1, "gamepad id", 0, kMaxId),
                                      Flag(json, 2, "connected"), style);
    }
    case InputEvent::Kind::Back:
      return InputEvent::Back();
    case InputEvent::Kind::ReleaseAll:
      return InputEvent::ReleaseAll();
    case InputEvent::Kind::Pause:
      return InputEvent::Pause(Flag(json, 1, "paused"));
    case InputEvent::Kind::Quit:
      return InputEvent::Quit();
    case InputEvent::Kind::Viewport:
      return InputEvent::Viewport(WholeNumber(json, 1, "width", 1, kMaxViewport),
                                  WholeNumber(json, 2, "height", 1, kMaxViewport));
  }
  throw EventError("unknown event");
}

}  // namespace

// The key is kept as a number in `id`. The JSON carries its name instead, so recorded text does
// not depend on the enum's values.
InputEvent InputEvent::Key(KeyCode key, bool down) {
  return InputEvent{Kind::Key, static_cast<int>(key), 0, down, 0.0f, 0.0f};
}
// The phase goes into `code`, and `on` stays false because the phase already tells whether the
// pointer is down.
InputEvent InputEvent::Pointer(int id, TouchPhase phase, float x, float y) {
  return InputEvent{Kind::Pointer, id, static_cast<int>(phase), false, x, y};
}
InputEvent InputEvent::MouseMove(float x, float y) {
  return InputEvent{Kind::MouseMove, 0, 0, false, x, y};
}
InputEvent InputEvent::MouseButton(int button, bool down) {
  return InputEvent{Kind::MouseButton, button, 0, down, 0.0f, 0.0f};
}
// Uses x and y for the movement in notches, the same fields that hold a position in other kinds.
InputEvent InputEvent::Wheel(float dx, float dy) {
  return InputEvent{Kind::Wheel, 0, 0, false, dx, dy};
}
InputEvent InputEvent::PadButton(int pad, GamepadButton button, bool down) {
  return InputEvent{Kind::PadButton, pad, static_cast<int>(button), down, 0.0f, 0.0f};
}
// The axis value travels in x and is not clamped here; Parse checks only that it is finite and
// fits a float.
InputEvent InputEvent::PadAxis(int pad, GamepadAxis axis, float value) {
  return InputEvent{Kind::PadAxis, pad, static_cast<int>(axis), false, value, 0.0f};
}
// `on` holds the connection state and `code` the pad style.
InputEvent InputEvent::PadConnected(int pad, bool connected, GamepadStyle style) {
  return InputEvent{Kind::PadConnected, pad, static_cast<int>(style), connected, 0.0f, 0.0f};
}
InputEvent InputEvent::Back() {
  return InputEvent{Kind::Back, 0, 0, false, 0.0f, 0.0f};
}
InputEvent InputEvent::ReleaseAll() {
  return InputEvent{Kind::ReleaseAll, 0, 0, false, 0.0f, 0.0f};
}
InputEvent InputEvent::Pause(bool paused) {
  return InputEvent{Kind::Pause, 0, 0, paused, 0.0f, 0.0f};
}
InputEvent InputEvent::Quit() {
  return InputEvent{Kind::Quit, 0, 0, false, 0.0f, 0.0f};
}
// Width is stored in `id` and height in `code`. The limits of 1 to kMaxViewport are applied by
// Parse, not here.
InputEvent InputEvent::Viewport(int width, int height) {
  return InputEvent{Kind::Viewport, width, height, false, 0.0f, 0.0f};
}

// Writes the elements in the order Parse reads them, and as many as kKinds states: pointer 3
// beginning at (10, 20) becomes ["ptr", 3, "began", 10.0, 20.0].
nlohmann::json InputEvent::ToJson() const {
  nlohmann::json out = nlohmann::json::array({KindOf(kind).name});
  switch (kind) {
    case Kind::Key:
      out.push_back(KeyCodeName(static_cast<KeyCode>(id)));
      // Written as a number because Flag refuses true and false when the event is read back.
      out.push_back(on ? 1 : 0);
      break;
    case Kind::Pointer:
      out.push_back(id);
      // at() throws std::out_of_range for a phase outside the table instead of reading past its
      // end.
      out.push_back(kPhaseNames.at(static_cast<std::size_t>(code)));
      out.push_back(x);
      out.push_back(y);
      break;
    case Kind::MouseMove:
    case Kind::Wheel:
      out.push_back(x);
      out.push_back(y);
      break;
    case Kind::MouseButton:
      out.push_back(id);
      out.push_back(on ? 1 : 0);
      break;
    case Kind::PadConnected:
      out.push_back(id);
      out.push_back(on ? 1 : 0);
      // A style value of 0 is left out, which gives the three-element form that Parse also
      // accepts.
      if (code != 0) out.push_back(GamepadStyleName(static_cast<GamepadStyle>(code)));
      break;
    case Kind::PadButton:
      out.push_back(id);
      out.push_back(GamepadButtonName(static_cast<GamepadButton>(code)));
      out.push_back(on ? 1 : 0);
      break;
    case Kind::PadAxis:
      out.push_back(id);
      out.push_back(GamepadAxisName(static_cast<GamepadAxis>(code)));
      out.push_back(x);
      break;
    case Kind::Pause:
      out.push_back(on ? 1 : 0);
      break;
    case Kind::Viewport:
      out.push_back(id);
      out.push_back(code);
      break;
    // These carry no data; the name alone is the whole event.
    case Kind::Back:
    case Kind::ReleaseAll:
    case Kind::Quit:
      break;
  }
  return out;
}

// Turns an EventError into nullopt and its text into `error`, which is left untouched on success.
// Other exceptions pass through, so the helpers check an element's type before they convert it.
std::optional<InputEvent> InputEvent::FromJson(const nlohmann::json& json, std::string* error) {
  try {
    return Parse(json);
  } catch (const EventError& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

}  // namespace engine
