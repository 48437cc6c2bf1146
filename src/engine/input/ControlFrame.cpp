/*
 * Stores one frame of control state in three arrays indexed by ControlNames and converts it to and
 * from JSON. Reads and writes by index go through a bounds check, and axis writes are sanitized as
 * well. For JSON input, FromString parses the text and passes it to FromJson, which runs the
 * strict Parse and turns its FrameError into nullopt and a message. An index means the same
 * control only as long as the frame is used with the names it was sized for.
 */
#include "engine/input/ControlFrame.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The sign is tested before the cast, as -1 would turn into a huge unsigned number.
template <typename T>
bool InRange(const std::vector<T>& list, int index) {
  return index >= 0 && static_cast<std::size_t>(index) < list.size();
}

// NaN needs its own test because std::clamp would pass it through; infinities end up at -1 or 1.
float Sanitize(float value) {
  return std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
}

// A type of its own lets FromJson catch refused input only; other exceptions pass on to the
// caller.
struct FrameError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Stops at the shorter of the two lists, so a frame sized before more buttons were registered can
// still be written.
nlohmann::json ButtonList(const std::vector<std::uint8_t>& bits, const ControlNames& names) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < bits.size() && i < names.buttons().size(); ++i) {
    if (bits[i] != 0) list.push_back(names.buttons()[i]);
  }
  return list;
}

// Names are turned into flags in bits, which must already be sized for names. A name listed twice
// just sets its flag again.
void ReadButtonList(const nlohmann::json& list, const char* key, const ControlNames& names,
                    std::vector<std::uint8_t>& bits) {
  if (!list.is_array()) throw FrameError(fmt::format("{}: expected an array of button names", key));
  for (std::size_t i = 0; i < list.size(); ++i) {
    const nlohmann::json& item = list[i];
    if (!item.is_string()) throw FrameError(fmt::format("{}[{}]: expected a button name", key, i));
    const int index = names.Button(item.get<std::string>());
    if (index < 0) {
      throw FrameError(fmt::format("{}[{}]: unknown button '{}'", key, i, item.get<std::string>()));
    }
    bits[static_cast<std::size_t>(index)] = 1;
  }
}

// Starts from an all-zero frame, so absent keys mean idle and {} is valid. The first problem found
// throws and the partial frame is dropped.
ControlFrame Parse(const nlohmann::json& json, const ControlNames& names) {
  if (!json.is_object()) throw FrameError("(root): expected an object");
  ControlFrame frame(names);
  for (const auto& [key, value] : json.items()) {
    if (key == "axes") {
      if (!value.is_object()) throw FrameError("axes: expected an object of axis values");
      for (const auto& [axis, number] : value.items()) {
        const int index = names.Axis(axis);
        if (index < 0) throw FrameError(fmt::format("axes.{}: unknown axis", axis));
        if (!number.is_number()) throw FrameError(fmt::format("axes.{}: expected a number", axis));
        const double v = number.get<double>();
        // Written as a negated range test so that NaN fails too. Checking the double matters:
        // 1.0000000001 is refused here, but as a float it would round to 1.
        if (!(v >= -1.0 && v <= 1.0)) throw FrameError(fmt::format("axes.{}: {} is outside -1..1", axis, v));
        frame.SetAxis(index, static_cast<float>(v));
      }
    } else if (key == "held") {
      ReadButtonList(value, "held", names, frame.held);
    } else if (key == "down") {
      ReadButtonList(value, "down", names, frame.down);
    } else {
      throw FrameError(fmt::format("{}: unknown key (expected axes, held or down)", key));
    }
  }
  return frame;
}

}  // namespace

float LargerMagnitude(float a, float b) {
  return std::abs(b) > std::abs(a) ? b : a;
}

ControlFrame::ControlFrame(const ControlNames& names) {
  Clear(names);
}

void ControlFrame::Clear(const ControlNames& names) {
  // assign overwrites existing elements too, unlike the resize calls in Resize.
  axes.assign(names.axes().size(), 0.0f);
  held.assign(names.buttons().size(), 0);
  down.assign(names.buttons().size(), 0);
}

// Old values keep their index, which fits ControlNames because it only appends. A smaller set of
// names cuts the tail off.
void ControlFrame::Resize(const ControlNames& names) {
  axes.resize(names.axes().size(), 0.0f);
  held.resize(names.buttons().size(), 0);
  down.resize(names.buttons().size(), 0);
}

float ControlFrame::Axis(int index) const {
  return InRange(axes, index) ? axes[index] : 0.0f;
}
bool ControlFrame::Held(int index) const {
  return InRange(held, index) && held[index] != 0;
}
bool ControlFrame::Down(int index) const {
  return InRange(down, index) && down[index] != 0;
}

void ControlFrame::SetAxis(int index, float value) {
  if (InRange(axes, index)) axes[index] = Sanitize(value);
}

void ControlFrame::MergeAxis(int index, float value) {
  // Sanitized before the comparison, so 3 competes as 1 and NaN as 0, which can never replace the
  // current value.
  if (InRange(axes, index)) axes[index] = LargerMagnitude(axes[index], Sanitize(value));
}

void ControlFrame::SetHeld(int index, bool value) {
  if (InRange(held, index)) held[index] = value ? 1 : 0;
}

void ControlFrame::SetDown(int index, bool value) {
  if (InRange(down, index)) down[index] = value ? 1 : 0;
}

// Zero entries are left out, and so is a whole section with nothing in it. A float widens to the
// JSON double exactly, so FromJson gets the same axis value back.
nlohmann::json ControlFrame::ToJson(const ControlNames& names) const {
  nlohmann::json json = nlohmann::json::object();
  nlohmann::json axisValues = nlohmann::json::object();
  for (std::size_t i = 0; i < axes.size() && i < names.axes().size(); ++i) {
    if (axes[i] != 0.0f) axisValues[names.axes()[i]] = axes[i];
  }
  if (!axisValues.empty()) json["axes"] = std::move(axisValues);
  if (nlohmann::json list = ButtonList(held, names); !list.empty()) json["held"] = std::move(list);
  if (nlohmann::json list = ButtonList(down, names); !list.empty()) json["down"] = std::move(list);
  return json;
}

std::string ControlFrame::ToString(const ControlNames& names) const {
  return ToJson(names).dump();
}

// Leaves error untouched on success.
std::optional<ControlFrame> ControlFrame::FromJson(const nlohmann::json& json, const ControlNames& names,
                                                   std::string* error) {
  try {
    return Parse(json, names);
  } catch (const FrameError& e) {
    if (error != nullptr) *error = e.what();
    return std::nullopt;
  }
}

std::optional<ControlFrame> ControlFrame::FromString(std::string_view text, const ControlNames& names,
                                                     std::string* error) {
  // With exceptions off, bad text yields a discarded value, which has to be tested before use.
  nlohmann::json json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    if (error != nullptr) *error = "(root): not valid JSON";
    return std::nullopt;
  }
  return FromJson(json, names, error);
}

}  // namespace engine
