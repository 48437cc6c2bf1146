#pragma once
// Named collision layers and masks. The 32 layer names come from content/Settings/Layers.json:
//   { "layers": ["Default", "TransparentFX", ...] }   (index = layer number, "" = unused slot)
// A mask has bit (1 << layer) set for every layer it includes.

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

using LayerMaskBits = std::uint32_t;

// The parsed layer table (cached by Resources under "Settings/Layers").
class LayerTable {
 public:
  static constexpr int kLayerCount = 32;

  // Throws ContentError naming `file` and the JSON path for a missing/invalid "layers" array,
  // a non-string entry, more than 32 entries or a name used twice.
  static std::unique_ptr<LayerTable> FromResource(const nlohmann::json& json, const std::string& file);

  // Layer number of `name`, or -1.
  int Find(std::string_view name) const;
  // Name of `layer`; "" for an unused slot or a number outside 0..31.
  const std::string& Name(int layer) const;

 private:
  std::vector<std::string> names_;
};

struct LayerMask {
  static constexpr LayerMaskBits kAll = 0xFFFFFFFFu;
  static constexpr LayerMaskBits kNone = 0;

  // Layer number of `name` in the running engine's layer table; -1 when unknown (or the table
  // cannot be loaded, which logs an error naming the file once).
  static int NameToLayer(std::string_view name);
  // Name of `layer`, "" when unused or out of range.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing and log a warning.
  static LayerMaskBits GetMask(std::initializer_list<std::string_view> names);
  static LayerMaskBits GetMask(const std::vector<std::string>& names);
  // The mask of one layer number (0 outside 0..31).
  static constexpr LayerMaskBits FromLayer(int layer) {
    return layer >= 0 && layer < LayerTable::kLayerCount ? LayerMaskBits{1} << layer : 0;
  }
  // True when `layer` is one of the layers of `mask`.
  static constexpr bool Contains(LayerMaskBits mask, int layer) { return (mask & FromLayer(layer)) != 0; }
};

}  // namespace engine
