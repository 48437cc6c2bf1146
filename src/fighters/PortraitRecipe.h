#pragma once
// A form's portrait, made from the puppet its fighter wears: the parts of its look that show around
// the head at rest, placed where the fighter template and the look's joints put them and drawn in
// the template's order. The look stays the one list of what a form wears; the avatar entries of
// "Art/Sheets" are written from it (tools/portraits) and checked against it.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/ComposedPicture.h"
#include "engine/render/SpriteRecipe.h"
#include "engine/render/SpriteSheetRecipe.h"
#include "engine/resources/Json.h"
#include "fighters/CharacterInfo.h"

class ConfigWarrior;

namespace portrait {

// The recipe every portrait is framed in; its pivot is the neck point of the head bone.
inline constexpr const char* kFrame = "Art/Fighters/portrait_frame";
// The bone the frame's pivot sits on.
inline constexpr const char* kAnchorBone = "HEAD";

// An object of the fighter template at rest.
struct PuppetBone {
  std::string name;
  int parent = -1;  // index of the parent object, -1 for the root
  engine::Vector2 local = {0.0f, 0.0f};
  bool drawn = false;  // has a SpriteRenderer: a bone the look dresses
  int sortingOrder = 0;
};

// Every object of the template (prefab JSON, "$extends" resolved), parents before children.
std::vector<PuppetBone> ReadPuppetBones(const engine::Json& prefab);

// The layers of the form's portrait: each look part whose art reaches into the frame, at its bone's
// rest position relative to the anchor bone, in sorting order. Throws engine::RecipeError for a
// look part the sheet lacks, or when the look leaves the anchor bone bare.
std::vector<engine::PictureLayer> PortraitLayers(const std::vector<PuppetBone>& bones, const LookData& look,
                                                 const engine::SpriteSheetRecipe& sheet,
                                                 const engine::SpriteRecipe& frame);

// `manifest` ("Art/Sheets") with the avatar of every sheet written from the warriors' forms: the
// sheet a form's look names gets {"name": the warrior's avatar, "frame", "layers"}; other sheets
// have none. Loads the forms, the template and the recipes through engine::Resources. Throws
// engine::RecipeError (or engine::ContentError) naming what does not fit.
engine::Json WithPortraits(const engine::Json& manifest, const ConfigWarrior& warriors);

}  // namespace portrait
