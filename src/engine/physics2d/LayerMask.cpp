/*
 * Parses the layer name table and translates between layer names, layer numbers and bit masks.
 * LayerTable::FromResource validates the JSON and builds a table with a fixed number of slots; the
 * LayerMask functions fetch that table through Resources on each call and search it by name or
 * index. When no table is available they answer with -1, an empty name or an empty mask instead of
 * throwing on the null table.
 */
#include "engine/physics2d/LayerMask.h"

#include <set>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/ContentError.h"
#include "engine/resources/Json.h"
#include "engine/resources/Resources.h"

namespace engine {

namespace {
constexpr const char* kLayersResource = "Settings/Layers";

// Callers must check for null, which is the answer when no engine runs.
const LayerTable* CurrentTable() {
  if (Engine::Current() == nullptr) {
    Log::Error("layer names asked for with no engine running");
    return nullptr;
  }
  return Resources::Load<LayerTable>(kLayersResource);
}

// A static string lets Name return a reference that stays valid after the call.
const std::string& EmptyName() {
  static const std::string empty;
  return empty;
}

// A template so that string_view lists and string vectors share one loop. Bits are combined with
// OR, so a repeated name changes nothing: layers 0 and 3 give 1 | 8 = 9.
template <typename Names>
LayerMaskBits MaskOf(const Names& names) {
  const LayerTable* table = CurrentTable();
  if (table == nullptr) return 0;
  LayerMaskBits mask = 0;
  for (const auto& name : names) {
    const int layer = table->Find(name);
    if (layer < 0) {
      Log::Warning("LayerMask::GetMask: no layer named '{}' in {}", std::string_view(name), kLayersResource);
      continue;
    }
    mask |= LayerMask::FromLayer(layer);
  }
  return mask;
}
}  // namespace

std::unique_ptr<LayerTable> LayerTable::FromResource(const Json& json, const std::string& file) {
  if (!json.is_object()) throw ContentError(file, "", "expected an object with a \"layers\" array");
  auto it = json.find("layers");
  if (it == json.end()) throw ContentError(file, "/layers", "missing required field");
  if (!it->is_array()) throw ContentError(file, "/layers", "expected an array of layer names");
  if (it->size() > static_cast<std::size_t>(kLayerCount)) {
    throw ContentError(file, "/layers", fmt::format("at most {} layers, found {}", kLayerCount, it->size()));
  }
  // Any other key is an error, so a misspelt extra field is reported instead of ignored.
  for (auto key = json.begin(); key != json.end(); ++key) {
    if (key.key() != "layers") throw ContentError(file, "/" + key.key(), "unknown field");
  }
  auto table = std::make_unique<LayerTable>();
  std::set<std::string> seen;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& entry = (*it)[i];
    const std::string path = "/layers/" + std::to_string(i);
    if (!entry.is_string()) throw ContentError(file, path, "expected a layer name (string, \"\" for unused)");
    std::string name = entry.get<std::string>();
    // Empty names bypass the duplicate check because several slots may be unused.
    if (!name.empty() && !seen.insert(name).second) {
      throw ContentError(file, path, "layer name '" + name + "' is used twice");
    }
    table->names_.push_back(std::move(name));
  }
  // Pads with empty names so that Find and Name can index 0..31 without asking for the size: three
  // names leave slots 3..31 empty.
  table->names_.resize(kLayerCount);
  return table;
}

int LayerTable::Find(std::string_view name) const {
  // Without this an empty name would match the first unused slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i) {
    if (names_[static_cast<std::size_t>(i)] == name) return i;
  }
  return -1;
}

const std::string& LayerTable::Name(int layer) const {
  if (layer < 0 || layer >= kLayerCount) return EmptyName();
  return names_[static_cast<std::size_t>(layer)];
}

int LayerMask::NameToLayer(std::string_view name) {
  const LayerTable* table = CurrentTable();
  return table != nullptr ? table->Find(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
  const LayerTable* table = CurrentTable();
  return table != nullptr ? table->Name(layer) : std::string();
}

LayerMaskBits LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  return MaskOf(names);
}
LayerMaskBits LayerMask::GetMask(const std::vector<std::string>& names) {
  return MaskOf(names);
}

}  // namespace engine
