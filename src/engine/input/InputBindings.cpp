/*
 * Turns a JSON document into an InputBindings value and refuses it at the first thing that does
 * not fit. LoadFile reads and parses the text and passes the document to FromJson, which runs
 * Parse; Parse walks down through ReadAxis and ReadButton. The JSON path travels along as a
 * string, so that Fail can say where the problem lies. Fail throws, FromJson catches, and Report
 * logs the message and yields nullopt, so a caller gets a complete set of bindings or none.
 */
#include "engine/input/InputBindings.h"

#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {

using nlohmann::json;

// Carries "<json path>: <what is wrong>" from Fail up to FromJson. A type of its own keeps binding
// mistakes apart from the exceptions of the JSON library.
struct BindingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty path means the document itself and is shown as "(root)". Because this does not return,
// the readers below can dereference their optional right after the check.
[[noreturn]] void Fail(const std::string& path, std::string_view what) {
  throw BindingError(fmt::format("{}: {}", path.empty() ? "(root)" : path, what));
}

// The root path is empty, so its children get no leading dot: "" and "axes" give "axes", then
// "axes" and "MoveX" give "axes.MoveX".
std::string Child(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : fmt::format("{}.{}", path, key);
}

// Indexes count from 0, so the second key of Fire is reported as "buttons.Fire.keys[1]".
std::string Item(const std::string& path, std::size_t index) {
  return fmt::format("{}[{}]", path, index);
}

// Runs before an object's entries are read. Required keys are not its concern: callers test with
// contains() before indexing, because operator[] on a const json object has no defined result for
// a missing key.
void ExpectObject(const json& value, const std::string& path,
                  std::initializer_list<std::string_view> allowed) {
  if (!value.is_object()) Fail(path, "expected an object");
  for (const auto& [key, unused] : value.items()) {
    bool known = false;
    for (std::string_view k : allowed)
      known = known || key == k;
    if (!known) {
      std::string list;
      for (std::string_view k : allowed)
        list += fmt::format("{}{}", list.empty() ? "" : ", ", k);
      // The path names the offending key itself, while the list shows what its parent accepts: a
      // "key" entry in MoveX is reported at "axes.MoveX.key".
      Fail(Child(path, key), fmt::format("unknown key (expected one of: {})", list));
    }
  }
}

// Hands back the same reference, so the caller's list points into the document and is not a copy.
const json& ExpectArray(const json& value, const std::string& path) {
  if (!value.is_array()) Fail(path, "expected an array");
  return value;
}

std::string ExpectString(const json& value, const std::string& path) {
  if (!value.is_string()) Fail(path, "expected a name (string)");
  return value.get<std::string>();
}

float ExpectNumber(const json& value, const std::string& path, double low, double high, bool highInclusive) {
  if (!value.is_number()) Fail(path, "expected a number");
  const double v = value.get<double>();
  const bool inside = v >= low && (highInclusive ? v <= high : v < high);
  if (!inside)
    Fail(path, fmt::format("{} is outside {}..{}{}", v, low, high, highInclusive ? "" : " (exclusive)"));
  return static_cast<float>(v);
}

KeyCode ReadKey(const json& value, const std::string& path) {
  const std::string name = ExpectString(value, path);
  const std::optional<KeyCode> key = ParseKeyCode(name);
  if (!key) Fail(path, fmt::format("unknown key '{}'", name));
  return *key;
}

GamepadButton ReadPadButton(const json& value, const std::string& path) {
  const std::string name = ExpectString(value, path);
  const std::optional<GamepadButton> button = ParseGamepadButton(name);
  if (!button) Fail(path, fmt::format("unknown gamepad button '{}'", name));
  return *button;
}

GamepadAxis ReadPadAxis(const json& value, const std::string& path) {
  const std::string name = ExpectString(value, path);
  const std::optional<GamepadAxis> axis = ParseGamepadAxis(name);
  if (!axis) Fail(path, fmt::format("unknown gamepad axis '{}'", name));
  return *axis;
}

// One side is enough for a one-way binding. An entry with neither would bind nothing, so it is
// refused.
void RequirePair(const json& entry, const std::string& path) {
  if (!entry.contains("negative") && !entry.contains("positive"))
    Fail(path, "needs 'negative' and/or 'positive'");
}

// The three lists are optional and independent, so an empty object is accepted and yields an axis
// with no bindings. Entries keep the order of the file.
AxisBindings ReadAxis(const std::string& name, const json& value, const std::string& path,
                      float defaultDeadZone) {
  ExpectObject(value, path, {"keys", "gamepadButtons", "gamepadAxes"});
  AxisBindings axis;
  axis.name = name;
  if (value.contains("keys")) {
    const std::string listPath = Child(path, "keys");
    const json& list = ExpectArray(value["keys"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item(listPath, i);
      ExpectObject(list[i], at, {"negative", "positive"});
      RequirePair(list[i], at);
      KeyPairBinding pair;
      // A side that is absent keeps KeyCode::None from the struct's default.
      if (list[i].contains("negative")) pair.negative = ReadKey(list[i]["negative"], Child(at, "negative"));
      if (list[i].contains("positive")) pair.positive = ReadKey(list[i]["positive"], Child(at, "positive"));
      axis.keys.push_back(pair);
    }
  }
  if (value.contains("gamepadButtons")) {
    const std::string listPath = Child(path, "gamepadButtons");
    const json& list = ExpectArray(value["gamepadButtons"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item(listPath, i);
      ExpectObject(list[i], at, {"negative", "positive"});
      RequirePair(list[i], at);
      GamepadButtonPairBinding pair;
      if (list[i].contains("negative"))
        pair.negative = ReadPadButton(list[i]["negative"], Child(at, "negative"));
      if (list[i].contains("positive"))
        pair.positive = ReadPadButton(list[i]["positive"], Child(at, "positive"));
      axis.gamepadButtons.push_back(pair);
    }
  }
  if (value.contains("gamepadAxes")) {
    const std::string listPath = Child(path, "gamepadAxes");
    const json& list = ExpectArray(value["gamepadAxes"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item(listPath, i);
      ExpectObject(list[i], at, {"axis", "invert", "deadZone"});
      if (!list[i].contains("axis")) Fail(at, "needs 'axis'");
      GamepadAxisBinding binding;
      binding.axis = ReadPadAxis(list[i]["axis"], Child(at, "axis"));
      // Set first, so an entry's own deadZone can replace it below. With a file default of 0.2, an
      // entry giving 0.25 gets 0.25 and one without gets 0.2.
      binding.deadZone = defaultDeadZone;
      if (list[i].contains("invert")) {
        if (!list[i]["invert"].is_boolean()) Fail(Child(at, "invert"), "expected true or false");
        binding.invert = list[i]["invert"].get<bool>();
      }
      if (list[i].contains("deadZone")) {
        binding.deadZone = ExpectNumber(list[i]["deadZone"], Child(at, "deadZone"), 0.0, 1.0, false);
      }
      axis.gamepadAxes.push_back(binding);
    }
  }
  return axis;
}

// Takes the same three lists as ReadAxis, but keys and pad buttons are plain names here instead of
// negative/positive pairs, and a pad axis has a signed threshold instead of a dead zone.
ButtonBindings ReadButton(const std::string& name, const json& value, const std::string& path) {
  ExpectObject(value, path, {"keys", "gamepadButtons", "gamepadAxes"});
  ButtonBindings button;
  button.name = name;
  if (value.contains("keys")) {
    const std::string listPath = Child(path, "keys");
    const json& list = ExpectArray(value["keys"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i)
      button.keys.push_back(ReadKey(list[i], Item(listPath, i)));
  }
  if (value.contains("gamepadButtons")) {
    const std::string listPath = Child(path, "gamepadButtons");
    const json& list = ExpectArray(value["gamepadButtons"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i) {
      button.gamepadButtons.push_back(ReadPadButton(list[i], Item(listPath, i)));
    }
  }
  if (value.contains("gamepadAxes")) {
    const std::string listPath = Child(path, "gamepadAxes");
    const json& list = ExpectArray(value["gamepadAxes"], listPath);
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::string at = Item(listPath, i);
      ExpectObject(list[i], at, {"axis", "threshold"});
      if (!list[i].contains("axis")) Fail(at, "needs 'axis'");
      GamepadThresholdBinding binding;
      binding.axis = ReadPadAxis(list[i]["axis"], Child(at, "axis"));
      if (list[i].contains("threshold")) {
        // Both ends count, so -1 and 1 are valid, and the sign selects the direction. Without this
        // key the struct's default of 0.5 stays.
        binding.threshold = ExpectNumber(list[i]["threshold"], Child(at, "threshold"), -1.0, 1.0, true);
        // Tested after the conversion to float, so a number too tiny for a float, such as 1e-60,
        // is refused as 0 as well.
        if (binding.threshold == 0.0f) Fail(Child(at, "threshold"), "must not be 0 (it would always hold)");
      }
      button.gamepadAxes.push_back(binding);
    }
  }
  return button;
}

// The dead zone has to be read before the axes, because ReadAxis copies it into entries that lack
// their own. Its place in the file does not matter, since keys are looked up by name.
InputBindings Parse(const json& root, const ControlNames& names) {
  ExpectObject(root, "", {"gamepadDeadZone", "axes", "buttons"});
  InputBindings bindings;
  if (root.contains("gamepadDeadZone")) {
    bindings.gamepadDeadZone = ExpectNumber(root["gamepadDeadZone"], "gamepadDeadZone", 0.0, 1.0, false);
  }
  if (root.contains("axes")) {
    const json& axes = root["axes"];
    if (!axes.is_object()) Fail("axes", "expected an object keyed by axis name");
    for (const auto& [name, value] : axes.items()) {
      const std::string path = Child("axes", name);
      // A negative index from ControlNames means the name is not registered. Checking here reports
      // the name before its contents are read.
      if (names.Axis(name) < 0) Fail(path, "unknown axis name (not registered in the control kit)");
      bindings.axes.push_back(ReadAxis(name, value, path, bindings.gamepadDeadZone));
    }
  }
  if (root.contains("buttons")) {
    const json& buttons = root["buttons"];
    if (!buttons.is_object()) Fail("buttons", "expected an object keyed by button name");
    for (const auto& [name, value] : buttons.items()) {
      const std::string path = Child("buttons", name);
      if (names.Button(name) < 0) Fail(path, "unknown button name (not registered in the control kit)");
      bindings.buttons.push_back(ReadButton(name, value, path));
    }
  }
  return bindings;
}

// Returns nullopt so that callers can report and return in one statement. The message is logged
// before it is moved into `error`.
std::optional<InputBindings> Report(std::string_view fileLabel, std::string_view what, std::string* error) {
  std::string message = fmt::format("{}: {}", fileLabel, what);
  Log::Error("Input bindings: {}", message);
  if (error != nullptr) *error = std::move(message);
  return std::nullopt;
}

}  // namespace

// Catches BindingError only; other exceptions pass through to the caller. `error` is left
// untouched on success.
std::optional<InputBindings> InputBindings::FromJson(const json& root, std::string_view fileLabel,
                                                     const ControlNames& names, std::string* error) {
  try {
    return Parse(root, names);
  } catch (const BindingError& e) {
    return Report(fileLabel, e.what(), error);
  }
}

std::optional<InputBindings> InputBindings::LoadFile(const std::filesystem::path& path,
                                                     const ControlNames& names, std::string* error) {
  const std::string label = path.string();
  std::ifstream in(path, std::ios::binary);
  if (!in) return Report(label, "cannot open the file", error);
  std::stringstream text;
  // An empty file gives an empty string, which json::parse rejects, so it ends up in the same
  // report as malformed JSON.
  text << in.rdbuf();
  try {
    const json root = json::parse(text.str());
    // FromJson reports its own binding errors, so the handler below deals just with text that is
    // not JSON.
    return FromJson(root, label, names, error);
  } catch (const json::parse_error& e) {
    return Report(label, fmt::format("(root): not valid JSON ({})", e.what()), error);
  }
}

}  // namespace engine
