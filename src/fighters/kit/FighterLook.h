#pragma once
// Dresses a fighter's puppet in its form's look. The bones are the objects with a SpriteRenderer
// in the fighter's tree when it wakes (so effects attached later are left alone), named as the
// look's "parts" name them ("HEAD", "HAND_R", "SHADOW"). Apply gives each bone the sprite
// "<sheet>/<part>" of the form and hides the bones the form leaves out; it runs when the fighter
// is built and again when it transforms.
//
// The look's scale draws the puppet taller or shorter. Each frame, after the animator (it comes
// before this component on the fighter), the top bones (those whose parent is no bone: the pelvis,
// the shadow) take the pose the clips gave them times the scale, position included, so the feet
// stay on the ground. Nothing else is scaled: attack boxes, the body box and the points skills
// start from stay those of the template.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

class CharacterInfo;

class FighterLook : public engine::Behaviour {
 public:
  // Shows `form.look` on the bones: a bone named in the parts gets its sprite (looked up in the
  // SpriteLibrary; a sheet not baked yet is looked up again when first drawn) and its renderer
  // enabled, every other bone is disabled. Bones with a joint in the look move there; a bone an
  // earlier look moved goes back to where the template put it. Parts naming no bone are logged with the
  // form's file.
  void Apply(const CharacterInfo& form);

  // The bone's renderer, or null when the fighter has no bone of that name.
  engine::SpriteRenderer* FindBone(std::string_view name) const;
  std::size_t boneCount() const { return bones_.size(); }
  // The scale of the look applied last (1 before any).
  float build() const { return build_; }

 protected:
  void Awake() override { CollectBones(); }
  void Update() override { ScaleTopBones(); }

 private:
  struct Bone {
    std::string name;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Vector3 templatePosition{0, 0, 0};
    bool moved = false;  // placed by a look's joints
    // Top bones only: the pose before scaling and what was written in its place. A pose still
    // equal to the one written was left alone by the clips, so its unscaled pose is kept.
    bool top = false;
    bool scaled = false;
    engine::Vector3 posePosition{0, 0, 0}, poseScale{1, 1, 1};
    engine::Vector3 shownPosition{0, 0, 0}, shownScale{1, 1, 1};
  };

  // Every renderer of the tree, inactive objects included; the first of a name wins.
  void CollectBones();
  void ScaleTopBones();

  std::vector<Bone> bones_;
  bool collected_ = false;
  float build_ = 1;
};
