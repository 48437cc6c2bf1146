/*
 * Builds an SfxRecipe from JSON and works out how long it lasts. ReadLayer hands its reader to
 * ReadSynthPatch, so patch keys and layer keys share one object and are checked together for
 * unknown ones. A failure throws before the target recipe is assigned, which leaves its old
 * content in place.
 */
#include "engine/audio/SfxRecipe.h"

#include "engine/audio/RecipeObject.h"

#include <fmt/format.h>

#include <algorithm>

namespace engine {
namespace {

// Room for the shortest fade in and out.
constexpr double kMinLayerSeconds = 0.01;

SfxLayer ReadLayer(const nlohmann::json& value, std::string path) {
  RecipeObject object(value, std::move(path));
  SfxLayer layer;
  ReadSynthPatch(object, layer.patch);
  layer.delay = object.Number("delay", 0, 0, 60);
  layer.duration = object.RequiredNumber("duration", kMinLayerSeconds, 60);
  // Can be decided only after ReadSynthPatch has filled in wave and freq.
  if (layer.patch.IsPitched() && !layer.patch.freq.IsSet()) {
    object.Fail("freq", fmt::format("is required for a {} layer", WaveformName(layer.patch.wave)));
  }
  // A release written in the recipe is an error when too long: 0.1 in a layer of 0.05 throws.
  if (layer.patch.envelope.release > layer.duration) {
    const nlohmann::json* envelope = object.Find("envelope");
    if (envelope && envelope->contains("release")) {
      FailAt(KeyPath(object.PathOf("envelope"), "release"), "is longer than the layer's duration");
    }
    // The default release simply shortens to fit a very short layer.
    layer.patch.envelope.release = layer.duration;
  }
  object.RejectUnknownKeys();
  return layer;
}

}  // namespace

double SfxRecipe::Duration() const {
  double end = 0;
  // Layers overlap, so the latest end counts, not the sum: 0 + 0.25 and 0.1 + 0.3 give 0.4.
  for (const SfxLayer& layer : layers)
    end = std::max(end, layer.delay + layer.duration);
  return end;
}

void from_json(const nlohmann::json& json, SfxRecipe& recipe) {
  RecipeObject object(json, "");
  SfxRecipe result;
  result.name = object.String("name", "");
  result.seed = static_cast<std::uint32_t>(object.Integer("seed", SfxRecipe::kDefaultSeed, 0, 0xFFFFFFFFll));
  result.volume = object.Number("volume", 1, 0, 8);
  result.loop = object.Bool("loop", false);
  const nlohmann::json* layers = object.Find("layers");
  if (!layers) object.Fail("layers", "is required");
  if (!layers->is_array() || layers->empty()) object.Fail("layers", "must be a non-empty list of layers");
  for (std::size_t i = 0; i < layers->size(); ++i) {
    result.layers.push_back(ReadLayer((*layers)[i], IndexPath(object.PathOf("layers"), i)));
  }
  object.RejectUnknownKeys();
  recipe = std::move(result);
}

}  // namespace engine
