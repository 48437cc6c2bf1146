/*
 * Turns the looks of the warriors' forms into portrait layers and writes them into a copy of the
 * sheet manifest. The template's object tree is flattened into a list of bones, the bones get rest
 * positions with the look's joints applied, and the parts that reach into the frame become layers
 * placed relative to the head bone. WithPortraits does this for each worn sheet, pairing sheets
 * with warriors first so that conflicting avatars are found before any entry is written. Content
 * that does not fit is reported by throwing engine::RecipeError.
 */
#include "fighters/PortraitRecipe.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "data/ConfigWarrior.h"
#include "data/GameConfig.h"
#include "engine/render/RecipeBounds.h"
#include "engine/render/RecipeError.h"
#include "engine/resources/Resources.h"

namespace portrait {
namespace {

// Less than this many pixels of a part inside the frame is a sliver, not worth a layer.
constexpr float kMinOverlapPixels = 3.0f;

// A missing transform or position, or one with fewer than two numbers, counts as (0, 0). Only x
// and y are read; a third number is ignored.
engine::Vector2 ReadPosition(const engine::Json& object) {
  const auto transform = object.find("transform");
  if (transform == object.end()) return {0.0f, 0.0f};
  const auto position = transform->find("position");
  if (position == transform->end() || !position->is_array() || position->size() < 2) return {0.0f, 0.0f};
  return {(*position)[0].get<float>(), (*position)[1].get<float>()};
}

// Walks the tree depth first and appends each object before its children. A root with children A
// and B, where A has a child C, gives root 0, A 1, C 2, B 3, with parents -1, 0, 1, 0.
// RestPositions depends on this order.
void ReadTree(const engine::Json& object, int parent, std::vector<PuppetBone>& out) {
  PuppetBone bone;
  bone.name = object.value("name", std::string());
  bone.parent = parent;
  bone.local = ReadPosition(object);
  if (const auto components = object.find("components"); components != object.end()) {
    for (const engine::Json& component : *components) {
      if (component.value("type", std::string()) != "SpriteRenderer") continue;
      bone.drawn = true;
      bone.sortingOrder = component.value("sortingOrder", 0);
    }
  }
  // The index is kept rather than a reference to the bone, because the appends made for the
  // children can move the vector's storage.
  const int self = static_cast<int>(out.size());
  out.push_back(std::move(bone));
  if (const auto children = object.find("children"); children != object.end()) {
    for (const engine::Json& child : *children) {
      // A child without a name is left out together with everything below it.
      if (child.contains("name")) ReadTree(child, self, out);
    }
  }
}

// Rest positions in the template's space, the look's joints in place of the template's.
std::vector<engine::Vector2> RestPositions(const std::vector<PuppetBone>& bones, const LookData& look) {
  // One forward pass is enough because a parent's position is final before its children need it. A
  // joint replaces the bone's local position instead of adding to it, and only on drawn bones:
  // with the parent at (0, 1), a joint of (0.5, 0.5) puts the bone at (0.5, 1.5) whatever its
  // local position was.
  std::vector<engine::Vector2> at(bones.size());
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const PuppetBone& bone = bones[i];
    engine::Vector2 local = bone.local;
    if (const auto joint = look.joints.find(bone.name); bone.drawn && joint != look.joints.end())
      local = joint->second;
    at[i] = bone.parent < 0 ? local : at[static_cast<std::size_t>(bone.parent)] + local;
  }
  return at;
}

// How many frame pixels, across and down, the part's art covers when its pivot sits at `at`.
engine::Vector2 Overlap(const engine::SpriteRecipe& part, const engine::SpriteRecipe& frame,
                        engine::Vector2 at) {
  const engine::Rect art = engine::RecipeBounds(part);
  // Converts part pixels to frame pixels: a part at 100 pixels per unit in a frame at 50 is drawn
  // at scale 0.5.
  const float scale = frame.pixelsPerUnit / part.pixelsPerUnit;
  const engine::Vector2 pivot{part.pivot.x * static_cast<float>(part.canvas.width),
                              part.pivot.y * static_cast<float>(part.canvas.height)};
  // The part's pivot in frame pixels. `at` has y pointing up while canvas rows count downwards,
  // hence the minus on y.
  const engine::Vector2 origin{
      frame.pivot.x * static_cast<float>(frame.canvas.width) + at.x * frame.pixelsPerUnit,
      frame.pivot.y * static_cast<float>(frame.canvas.height) - at.y * frame.pixelsPerUnit};
  const float left = origin.x + (art.x - pivot.x) * scale;
  const float top = origin.y + (art.y - pivot.y) * scale;
  // The art's box cut to the frame. With a frame 100 wide, a box from 55 to 85 gives 30. One from
  // 110 to 140 gives 100 - 110 = -10, so a part wholly outside comes out negative and fails the
  // caller's minimum.
  const float across =
      std::min(left + art.w * scale, static_cast<float>(frame.canvas.width)) - std::max(left, 0.0f);
  const float down =
      std::min(top + art.h * scale, static_cast<float>(frame.canvas.height)) - std::max(top, 0.0f);
  return {across, down};
}

const CharacterInfo& LoadForm(const std::string& configAsset) {
  const auto* form = engine::Resources::Load<CharacterInfo>(fmt::format("CharacterInfo/{}", configAsset));
  if (form == nullptr) {
    throw engine::RecipeError("config_asset", fmt::format("the form '{}' does not load", configAsset));
  }
  return *form;
}

engine::SpriteSheetRecipe LoadSheet(const engine::Json& entry) {
  const std::string path = entry.at("recipe").get<std::string>();
  const engine::Json* json = engine::Resources::LoadJson(path);
  if (json == nullptr) throw engine::RecipeError("recipe", fmt::format("'{}' does not load", path));
  return engine::ReadSpriteSheetRecipe(*json, path);
}

// Whole numbers stay whole and fractions keep two places, so the written file reads as authored.
engine::Json Number(float value) {
  // Rounding in double turns 0.1f into 0.1 instead of the longer value the float really holds.
  // 1.236 becomes 1.24, and 2.004 becomes the integer 2.
  const double rounded = std::round(static_cast<double>(value) * 100.0) / 100.0;
  if (rounded == std::floor(rounded)) return static_cast<long long>(rounded);
  return rounded;
}

}  // namespace

std::vector<PuppetBone> ReadPuppetBones(const engine::Json& prefab) {
  std::vector<PuppetBone> bones;
  ReadTree(prefab, -1, bones);
  return bones;
}

std::vector<engine::PictureLayer> PortraitLayers(const std::vector<PuppetBone>& bones, const LookData& look,
                                                 const engine::SpriteSheetRecipe& sheet,
                                                 const engine::SpriteRecipe& frame) {
  const std::vector<engine::Vector2> at = RestPositions(bones, look);
  const auto anchor = std::find_if(bones.begin(), bones.end(), [](const PuppetBone& bone) {
    return bone.drawn && bone.name == kAnchorBone;
  });
  // The anchor must be a drawn bone and also wear a part, since the other layers are placed from
  // it and a portrait without a head makes no sense.
  if (anchor == bones.end() || look.parts.count(kAnchorBone) == 0) {
    throw engine::RecipeError("look.parts", fmt::format("a portrait needs a part on '{}'", kAnchorBone));
  }
  const engine::Vector2 neck = at[static_cast<std::size_t>(anchor - bones.begin())];

  struct Placed {
    int sortingOrder;
    engine::PictureLayer layer;
  };
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < bones.size(); ++i) {
    const PuppetBone& bone = bones[i];
    const auto part = look.parts.find(bone.name);
    if (!bone.drawn || part == look.parts.end()) continue;
    const engine::SpriteSheetPart* art = sheet.Find(part->second);
    // Checked before the overlap, so a wrong part name is reported even for a bone far outside the
    // frame.
    if (art == nullptr) {
      throw engine::RecipeError(fmt::format("look.parts.{}", bone.name),
                                fmt::format("the sheet has no part '{}'", part->second));
    }
    const engine::Vector2 offset = at[i] - neck;
    const engine::Vector2 inside = Overlap(art->recipe, frame, offset);
    // Both directions must reach the minimum: a part 40 pixels wide but 2 high inside the frame is
    // dropped.
    if (inside.x < kMinOverlapPixels || inside.y < kMinOverlapPixels) continue;
    placed.push_back({bone.sortingOrder, {part->second, offset}});
  }
  // Lower orders come first in the list. The sort is stable so that parts with equal order keep
  // the template's order and the result is the same on each run.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const Placed& a, const Placed& b) { return a.sortingOrder < b.sortingOrder; });
  std::vector<engine::PictureLayer> layers;
  for (Placed& p : placed)
    layers.push_back(std::move(p.layer));
  return layers;
}

engine::Json WithPortraits(const engine::Json& manifest, const ConfigWarrior& warriors) {
  const engine::Json* prefab = engine::Resources::LoadJson(GameConfig::PLAYER_PREFAB_PATH);
  const engine::Json* frameJson = engine::Resources::LoadJson(kFrame);
  if (prefab == nullptr || frameJson == nullptr) {
    throw engine::RecipeError("", "the fighter template or the portrait frame does not load");
  }
  const std::vector<PuppetBone> bones = ReadPuppetBones(*prefab);
  const engine::SpriteRecipe frame = engine::ReadSpriteRecipe(*frameJson, kFrame);

  // Sheet name -> the warrior whose form wears it.
  std::map<std::string, const ConfigWarriorRecord*> wearer;
  std::map<std::string, const CharacterInfo*> forms;
  for (const ConfigWarriorRecord& record : warriors.records) {
    const CharacterInfo& form = LoadForm(record.config_asset);
    // Neither map replaces an existing key, so when warriors share a sheet and an avatar, the
    // first record supplies both the name and the look. Sharing a sheet with different avatars is
    // an error, as an entry has room for one.
    const auto [it, added] = wearer.emplace(form.look.sheet, &record);
    if (!added && it->second->avatar != record.avatar) {
      throw engine::RecipeError(form.look.sheet,
                                fmt::format("worn by '{}' and '{}', two avatars for one sheet",
                                            it->second->config_asset, record.config_asset));
    }
    forms.emplace(form.look.sheet, &form);
  }

  engine::Json out = manifest;
  for (engine::Json& entry : out.at("sheets")) {
    // Pictures in a frame of their own (the stage previews) are authored, not written from a look.
    const auto own = entry.find("avatar");
    // An avatar object that names no frame is also kept as it is, since an empty name differs from
    // kFrame.
    if (own != entry.end() && own->is_object() && own->value("frame", std::string()) != kFrame) continue;
    // Erased before the wearer is looked up, so a sheet no warrior wears any longer loses its old
    // portrait.
    entry.erase("avatar");
    const std::string name = entry.value("name", std::string());
    const auto it = wearer.find(name);
    if (it == wearer.end()) continue;
    std::vector<engine::PictureLayer> layers;
    try {
      layers = PortraitLayers(bones, forms.at(name)->look, LoadSheet(entry), frame);
    } catch (const engine::RecipeError& error) {
      // The sheet is loaded inside the try as well, so its recipe errors are also reported under
      // the form that wears it.
      throw error.InFile(fmt::format("CharacterInfo/{}", it->second->config_asset));
    }
    engine::Json list = engine::Json::array();
    for (const engine::PictureLayer& layer : layers)
      list.push_back({{"part", layer.part}, {"at", {Number(layer.at.x), Number(layer.at.y)}}});
    entry["avatar"] = {{"name", it->second->avatar}, {"frame", kFrame}, {"layers", std::move(list)}};
  }
  return out;
}

}  // namespace portrait
