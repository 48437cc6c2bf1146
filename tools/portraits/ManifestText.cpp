/*
 * Turns the manifest into text with a fixed key order and layout, so equal values give equal text.
 * Write first takes a value as OneLine puts it and breaks it up only when that is too wide, then
 * treats each child the same way, one space further in. Both get an object's keys from
 * OrderedKeys, so the order is the same on one line or many.
 */
#include "ManifestText.h"

#include <array>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t kLineWidth = 100;
// Keys in the order a reader wants them, then any other key alphabetically, then the long avatar.
constexpr std::array<std::string_view, 6> kFirstKeys = {"name", "recipe", "palette", "frame", "part", "at"};
constexpr std::string_view kLastKey = "avatar";

std::vector<std::string> OrderedKeys(const engine::Json& object) {
  std::vector<std::string> keys;
  for (std::string_view key : kFirstKeys) {
    if (object.contains(std::string(key))) keys.emplace_back(key);
  }
  for (const auto& [key, value] : object.items()) {
    // The last key is held back here because it is appended after the loop; otherwise it would be
    // listed twice.
    bool placed = key == kLastKey;
    for (std::string_view first : kFirstKeys)
      placed = placed || key == first;
    if (!placed) keys.push_back(key);
  }
  if (object.contains(std::string(kLastKey))) keys.emplace_back(kLastKey);
  return keys;
}

std::string OneLine(const engine::Json& value) {
  if (value.is_object()) {
    std::string out = "{";
    bool first = true;
    for (const std::string& key : OrderedKeys(value)) {
      out += (first ? "" : ", ") + engine::Json(key).dump() + ": " + OneLine(value.at(key));
      first = false;
    }
    return out + "}";
  }
  if (value.is_array()) {
    std::string out = "[";
    for (std::size_t i = 0; i < value.size(); ++i)
      out += (i == 0 ? "" : ", ") + OneLine(value[i]);
    return out + "]";
  }
  return value.dump();
}

void Write(const engine::Json& value, int indent, std::string& out) {
  const std::string line = OneLine(value);
  // Scalars and empty containers have nothing to break, so they are written whole at any width. At
  // indent 2 a container of up to 98 characters stays on one line.
  if (!value.is_structured() || value.empty() ||
      line.size() + static_cast<std::size_t>(indent) <= kLineWidth) {
    out += line;
    return;
  }
  const std::string inner(static_cast<std::size_t>(indent + 1), ' ');
  if (value.is_object()) {
    out += "{\n";
    const std::vector<std::string> keys = OrderedKeys(value);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      out += inner + engine::Json(keys[i]).dump() + ": ";
      Write(value.at(keys[i]), indent + 1, out);
      out += i + 1 < keys.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(indent), ' ') + "}";
    return;
  }
  out += "[\n";
  for (std::size_t i = 0; i < value.size(); ++i) {
    out += inner;
    Write(value[i], indent + 1, out);
    out += i + 1 < value.size() ? ",\n" : "\n";
  }
  out += std::string(static_cast<std::size_t>(indent), ' ') + "]";
}

}  // namespace

std::string ManifestText(const engine::Json& manifest) {
  std::string out;
  Write(manifest, 0, out);
  return out + "\n";
}
