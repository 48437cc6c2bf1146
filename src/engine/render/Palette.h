#pragma once
// Palettes colour vector art: a recipe refers to slots ("@skin") and each fighter form supplies the
// colours. A ColorRef is either a literal colour or a slot name.

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A literal colour, or a palette slot to look up later.
struct ColorRef {
  Color color;       // the colour when `slot` is empty
  std::string slot;  // slot name without the '@'

  static ColorRef Literal(Color c) { return {c, {}}; }
  static ColorRef Slot(std::string name) { return {Color{}, std::move(name)}; }
  bool IsSlot() const { return !slot.empty(); }
  friend bool operator==(const ColorRef&, const ColorRef&) = default;
};

// Parses "#rrggbb", "#rrggbbaa" (hex, any case) or "@slot". Channels map byte/255 straight to 0..1.
// Throws RecipeError naming `keyPath` when the text is neither.
ColorRef ParseColorRef(std::string_view text, std::string_view keyPath = {});
Color ParseHexColor(std::string_view text, std::string_view keyPath = {});
// "#rrggbb" when opaque, else "#rrggbbaa".
std::string ToHex(Color color);
// "@slot" or the hex form.
std::string ToString(const ColorRef& ref);

class Palette {
 public:
  Palette() = default;
  Palette(std::initializer_list<std::pair<const std::string, Color>> slots) : slots_(slots) {}

  void Set(std::string slot, Color color) { slots_[std::move(slot)] = color; }
  // The slot's colour, or null when the palette does not have it.
  const Color* Find(std::string_view slot) const;
  bool Has(std::string_view slot) const { return Find(slot) != nullptr; }
  const std::map<std::string, Color, std::less<>>& Slots() const { return slots_; }
  friend bool operator==(const Palette&, const Palette&) = default;

 private:
  std::map<std::string, Color, std::less<>> slots_;
};

// The colour `ref` stands for in `palette`. Throws RecipeError("unknown palette slot 'hiar' (did you
// mean 'hair'?)") at `keyPath` for a slot the palette lacks.
Color ResolveColor(const ColorRef& ref, const Palette& palette, std::string_view keyPath = {});

// The slots of `expected` the palette does not define, in `expected` order (which slots a palette
// must fill is the game's to say).
std::vector<std::string> MissingSlots(const Palette& palette, const std::vector<std::string>& expected);

// JSON form: {"skin": "#f1c7a1", "hair": "#2a1d3aff", ...}; values must be hex colours.
Palette ReadPalette(const nlohmann::json& json, std::string_view keyPath = {});
void from_json(const nlohmann::json& json, Palette& palette);
// Throws RecipeError naming the file.
Palette LoadPaletteFile(const std::filesystem::path& file);

}  // namespace engine
