/*
 * Converts one frame between its JSON line and a TapeFrame. The kit's frame makes up the object
 * itself, and the input events sit inside it under one extra key, which reading takes out and
 * writing puts in. Malformed JSON is reported through `error`, not thrown.
 */
#include "RecordingFrame.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace {
constexpr const char* kEvents = "in";
}  // namespace

std::optional<TapeFrame> ParseTapeFrame(std::string_view line, int version, const engine::ControlNames& names,
                                        std::string& error) {
  nlohmann::json json = nlohmann::json::parse(line, nullptr, /*allow_exceptions=*/false);
  if (json.is_discarded()) {
    error = "not valid JSON (expected a frame)";
    return std::nullopt;
  }
  TapeFrame frame;
  // In version 1 the key has no meaning, so it is left in place for the kit's parser to judge.
  if (version >= 2 && json.is_object()) {
    if (auto it = json.find(kEvents); it != json.end()) {
      if (!it->is_array()) {
        error = fmt::format("{}: expected an array of events", kEvents);
        return std::nullopt;
      }
      for (std::size_t i = 0; i < it->size(); ++i) {
        std::string why;
        std::optional<engine::InputEvent> event = engine::InputEvent::FromJson((*it)[i], &why);
        if (!event) {
          // A reason that starts with its own index joins the path directly, as in "in[0][1]:
          // ..."; other text gets a colon, as in "in[0]: ...".
          error = fmt::format("{}[{}]{}{}", kEvents, i, why.front() == '[' ? "" : ": ", why);
          return std::nullopt;
        }
        frame.events.push_back(*event);
      }
      // Taken out so that the kit's parser sees only the kit's own keys.
      json.erase(it);
    }
  }
  std::string why;
  std::optional<engine::ControlFrame> kit = engine::ControlFrame::FromJson(json, names, &why);
  if (!kit) {
    error = why;
    return std::nullopt;
  }
  frame.kit = std::move(*kit);
  return frame;
}

std::string TapeFrameLine(const std::vector<engine::InputEvent>& events, const engine::ControlFrame& kit,
                          const engine::ControlNames& names) {
  nlohmann::json json = kit.ToJson(names);
  // No empty list is written, which keeps an idle frame short.
  if (!events.empty()) {
    nlohmann::json list = nlohmann::json::array();
    for (const engine::InputEvent& event : events)
      list.push_back(event.ToJson());
    json[kEvents] = std::move(list);
  }
  return json.dump();
}
