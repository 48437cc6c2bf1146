/*
 * Puts a form's sprites, joint positions and scale on the bones of a puppet. CollectBones records
 * each bone with its starting position, Apply writes sprites and joints and stores the scale in
 * build_, and ScaleTopBones carries that scale out on each Update. A new scale therefore shows
 * from the next Update, not from Apply itself.
 */
#include "fighters/kit/FighterLook.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteLibrary.h"
#include "fighters/CharacterInfo.h"

void FighterLook::CollectBones() {
  collected_ = true;
  bones_.clear();
  std::vector<engine::SpriteRenderer*> renderers;
  gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(renderers, true);
  for (engine::SpriteRenderer* renderer : renderers) {
    const std::string& name = renderer->gameObject()->name();
    if (FindBone(name) != nullptr) {
      engine::Log::Warning("fighter '{}': two bones named '{}'; the look dresses the first",
                           gameObject()->name(), name);
      continue;
    }
    Bone bone;
    bone.name = name;
    bone.renderer = engine::Ref<engine::SpriteRenderer>(renderer);
    bone.templatePosition = renderer->transform()->localPosition();
    bones_.push_back(std::move(bone));
  }
  for (Bone& bone : bones_) {
    const engine::Transform* parent = bone.renderer->transform()->parent();
    // Compares with every renderer, including those dropped for a repeated name, so a bone under a
    // dropped one does not count as a top bone.
    bone.top = std::none_of(renderers.begin(), renderers.end(),
                            [parent](const engine::SpriteRenderer* r) { return r->transform() == parent; });
  }
}

void FighterLook::ScaleTopBones() {
  for (Bone& bone : bones_) {
    engine::SpriteRenderer* renderer = bone.renderer.Get();
    // At scale 1 an unscaled bone needs no work. One scaled earlier still passes once, which
    // writes its unscaled pose back and clears `scaled`.
    if (!bone.top || renderer == nullptr || (build_ == 1 && !bone.scaled)) continue;
    engine::Transform* t = renderer->transform();
    const engine::Vector3 position = t->localPosition(), scale = t->localScale();
    // Each on its own: clips move the pelvis every frame but rarely scale it.
    if (!bone.scaled || position != bone.shownPosition) bone.posePosition = position;
    if (!bone.scaled || scale != bone.shownScale) bone.poseScale = scale;
    // With scale 1.2 a pose y of 50 is shown as 60. If it is still 60 next frame, the pose stays
    // 50 and does not grow to 72; if a clip writes 55, that becomes the pose and 66 is shown. The
    // z value is not scaled.
    bone.shownPosition = {bone.posePosition.x * build_, bone.posePosition.y * build_, bone.posePosition.z};
    bone.shownScale = {bone.poseScale.x * build_, bone.poseScale.y * build_, bone.poseScale.z};
    t->SetLocalPosition(bone.shownPosition);
    t->SetLocalScale(bone.shownScale);
    bone.scaled = build_ != 1;
  }
}

// Null can also mean a known bone whose renderer is gone.
engine::SpriteRenderer* FighterLook::FindBone(std::string_view name) const {
  for (const Bone& bone : bones_) {
    if (bone.name == name) return bone.renderer.Get();
  }
  return nullptr;
}

void FighterLook::Apply(const CharacterInfo& form) {
  // Fighters assembled in code get their bones after waking.
  if (!collected_ || bones_.empty()) CollectBones();
  const LookData& look = form.look;
  build_ = look.scale;
  for (Bone& bone : bones_) {
    engine::SpriteRenderer* renderer = bone.renderer.Get();
    if (renderer == nullptr) continue;
    // Only bones a look moves are touched, so the pose of the others stays as the clips left it.
    engine::Transform* t = renderer->transform();
    if (const auto joint = look.joints.find(bone.name); joint != look.joints.end()) {
      // A joint gives only x and y; z stays the template's.
      t->SetLocalPosition(engine::Vector3(joint->second.x, joint->second.y, bone.templatePosition.z));
      bone.moved = true;
    } else if (bone.moved) {
      t->SetLocalPosition(bone.templatePosition);
      bone.moved = false;
    }

    const auto part = look.parts.find(bone.name);
    if (part == look.parts.end()) {
      renderer->SetEnabled(false);
      continue;
    }
    const std::string sprite = fmt::format("{}/{}", look.sheet, part->second);
    renderer->sprite = engine::SpriteLibrary::I().Find(sprite);
    // A missing sprite leaves its name for a later lookup. A found one clears the name, so none
    // from an earlier look stays pending.
    renderer->pendingSpriteName = renderer->sprite == nullptr ? sprite : std::string();
    renderer->SetEnabled(true);
  }
  // The bones are dressed by now, so a wrong name in the look is only logged and the rest of it
  // still shows.
  for (const auto& [bone, part] : look.parts) {
    if (FindBone(bone) == nullptr) {
      engine::Log::Error("{}: /look/parts/{}: the fighter '{}' has no bone '{}'", form.sourceFile, bone,
                         gameObject()->name(), bone);
    }
  }
  for (const auto& [bone, position] : look.joints) {
    if (FindBone(bone) == nullptr) {
      engine::Log::Error("{}: /look/joints/{}: the fighter '{}' has no bone '{}'", form.sourceFile, bone,
                         gameObject()->name(), bone);
    }
  }
}
