#pragma once
// Dresses a fighter's puppet in its form's look. The bones are the objects with a SpriteRenderer
// in the fighter's tree when it wakes (so effects attached later are left alone), named as the
// look's "parts" name them ("HEAD", "HAND_R", "SHADOW"). Apply gives each bone the sprite
// "<sheet>/<part>" of the form and hides the bones the form leaves out; it runs when the fighter
// is built and again when it transforms.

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
  FighterLook() { SkipFrameCallbacks(); }

  // Shows `form.look` on the bones: a bone named in the parts gets its sprite (looked up in the
  // SpriteLibrary; a sheet not baked yet is looked up again when first drawn) and its renderer
  // enabled, every other bone is disabled. Bones with a joint in the look move there; a bone an
  // earlier look moved goes back to where the template put it. Parts naming no bone are logged with the
  // form's file.
  void Apply(const CharacterInfo& form);

  // The bone's renderer, or null when the fighter has no bone of that name.
  engine::SpriteRenderer* FindBone(std::string_view name) const;
  std::size_t boneCount() const { return bones_.size(); }

 protected:
  void Awake() override { CollectBones(); }

 private:
  struct Bone {
    std::string name;
    engine::Ref<engine::SpriteRenderer> renderer;
    engine::Vector3 templatePosition{0, 0, 0};
    bool moved = false;  // placed by a look's joints
  };

  // Every renderer of the tree, inactive objects included; the first of a name wins.
  void CollectBones();

  std::vector<Bone> bones_;
  bool collected_ = false;
};
