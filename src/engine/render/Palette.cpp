/*
 * Converts between colour text and Color values, and looks up palette slots. ParseColorRef keeps
 * "@name" as a slot reference and hands other text to ParseHexColor; ResolveColor later swaps the
 * reference for the palette's colour. Both from_json and LoadPaletteFile go through ReadPalette,
 * so they apply the same checks. Bad input ends in a RecipeError carrying the key path it was
 * given.
 */
#include "engine/render/Palette.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/RecipeJson.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Clamping first keeps the result within two hex digits. Rounding to the nearest byte lets a
// parsed colour print as the same digits; 0.5 becomes 127.5 and then 128.
int ToByte(float channel) {
  return static_cast<int>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

bool ValidSlotName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace

Color ParseHexColor(std::string_view text, std::string_view keyPath) {
  const bool shapeOk = text.size() == 7 || text.size() == 9;
  if (!shapeOk || text[0] != '#') {
    throw RecipeError(std::string(keyPath),
                      fmt::format("'{}' is not a colour (use #rrggbb, #rrggbbaa or @slot)", text));
  }
  std::array<float, 4> channels = {0, 0, 0, 1};
  // Each step reads the two digits after the '#' or the previous pair, and i / 2 picks the
  // channel. In "#ff8000", i = 2 reads "80", which is 8 * 16 + 0 = 128, or about 0.502. Seven
  // characters end the loop before alpha, which stays 1.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
    const int high = HexDigit(text[i + 1]);
    const int low = HexDigit(text[i + 2]);
    if (high < 0 || low < 0) {
      throw RecipeError(std::string(keyPath),
                        fmt::format("'{}' has a character that is not a hex digit", text));
    }
    channels[i / 2] = static_cast<float>(high * 16 + low) / 255.0f;
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

ColorRef ParseColorRef(std::string_view text, std::string_view keyPath) {
  if (text.starts_with('@')) {
    std::string_view name = text.substr(1);
    // A bare "@" fails here too. It has to, because ColorRef treats an empty slot name as a
    // literal colour.
    if (!ValidSlotName(name)) {
      throw RecipeError(std::string(keyPath),
                        fmt::format("'{}' is not a palette slot (letters, digits and '_' after '@')", text));
    }
    return ColorRef::Slot(std::string(name));
  }
  return ColorRef::Literal(ParseHexColor(text, keyPath));
}

std::string ToHex(Color color) {
  std::string text = fmt::format("#{:02x}{:02x}{:02x}", ToByte(color.r), ToByte(color.g), ToByte(color.b));
  // Opacity is judged on the rounded byte, so an alpha of 0.999 gives 255 and is left out.
  if (ToByte(color.a) != 255) text += fmt::format("{:02x}", ToByte(color.a));
  return text;
}

std::string ToString(const ColorRef& ref) {
  return ref.IsSlot() ? "@" + ref.slot : ToHex(ref.color);
}

const Color* Palette::Find(std::string_view slot) const {
  auto it = slots_.find(slot);
  return it == slots_.end() ? nullptr : &it->second;
}

Color ResolveColor(const ColorRef& ref, const Palette& palette, std::string_view keyPath) {
  if (!ref.IsSlot()) return ref.color;
  if (const Color* color = palette.Find(ref.slot)) return *color;
  // The names are gathered only once the lookup has failed, to suggest a close match in the error.
  std::vector<std::string_view> names;
  for (const auto& [name, color] : palette.Slots())
    names.push_back(name);
  throw RecipeError(std::string(keyPath), fmt::format("unknown palette slot '{}'{}", ref.slot,
                                                      recipe_json::SuggestFrom(ref.slot, names)));
}

std::vector<std::string> MissingSlots(const Palette& palette, const std::vector<std::string>& expected) {
  std::vector<std::string> missing;
  // Keeps the order of `expected`, and a missing slot listed twice there is reported twice.
  for (const std::string& slot : expected) {
    if (!palette.Has(slot)) missing.push_back(slot);
  }
  return missing;
}

Palette ReadPalette(const nlohmann::json& json, std::string_view keyPath) {
  using namespace recipe_json;
  ExpectObject(json, keyPath);
  Palette palette;
  for (const auto& [key, value] : json.items()) {
    // Keys starting with '$' are skipped before the checks, so their values can be of any type.
    if (key.starts_with('$')) continue;
    const std::string path = Child(keyPath, key);
    // The same name rule as in ParseColorRef, so a slot read here can be written as "@name" in a
    // recipe.
    if (!ValidSlotName(key)) throw RecipeError(path, "slot names use letters, digits and '_'");
    palette.Set(key, ParseHexColor(ReadString(value, path), path));
  }
  return palette;
}

void from_json(const nlohmann::json& json, Palette& palette) {
  palette = ReadPalette(json);
}

Palette LoadPaletteFile(const std::filesystem::path& file) {
  return recipe_json::ReadFileWith(file, [](const nlohmann::json& json) { return ReadPalette(json); });
}

}  // namespace engine
