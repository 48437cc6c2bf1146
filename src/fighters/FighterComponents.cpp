/*
 * Connects the fighter classes to the engine's prefab loader and animation events. Each
 * registration pairs a type name with an optional reader that copies fields from the prefab's JSON
 * into the new component. The readers share ReadMask for layer masks, and a malformed value throws
 * an error that carries the field's key.
 */
#include "fighters/FighterComponents.h"

#include <string>
#include <vector>

#include "engine/animation/AnimationEvents.h"
#include "engine/resources/ComponentRegistry.h"
#include "fighters/BaseCharacter.h"
#include "fighters/CheckAtkCollider.h"
#include "fighters/FighterMoveController2D.h"
#include "fighters/HitboxArea.h"
#include "fighters/InputGUIHandle.h"
#include "fighters/NpcControl.h"
#include "fighters/PlayerControl.h"

namespace {

// A missing key leaves `out` as it was, so the component's own default stays in force.
void ReadMask(engine::FieldReader& fields, const char* key, engine::LayerMaskBits& out) {
  if (!fields.Has(key)) return;
  const engine::Json& value = fields.raw().at(key);
  // A negative or fractional number is not unsigned, so it falls through to the list test and is
  // rejected there.
  if (value.is_number_unsigned()) {
    fields.Read(key, out);
    return;
  }
  std::vector<std::string> names;
  if (!value.is_array()) throw fields.Error(key, "expected a mask number or a list of layer names");
  fields.Read(key, names);
  // Cleared first so that the named layers replace the default instead of adding to it. An empty
  // list therefore gives a mask of 0.
  out = 0;
  for (const std::string& name : names) {
    const int layer = engine::LayerMask::NameToLayer(name);
    if (layer < 0) throw fields.Error(key, "unknown layer '" + name + "'");
    out |= engine::LayerMask::FromLayer(layer);
  }
}

// Both fighter types keep opMask in their shared base, so one reader serves the two registrations.
void LoadFighter(BaseCharacter& fighter, engine::FieldReader& fields) {
  ReadMask(fields, "opMask", fighter.opMask);
}

}  // namespace

void RegisterFighterComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<PlayerControl>("PlayerControl",
                                   [](PlayerControl& c, engine::FieldReader& f) { LoadFighter(c, f); });
  registry.Register<NpcControl>("NpcControl",
                                [](NpcControl& c, engine::FieldReader& f) { LoadFighter(c, f); });
  registry.Register<FighterMoveController2D>("FighterMoveController2D",
                                             [](FighterMoveController2D& c, engine::FieldReader& f) {
                                               ReadMask(f, "EnemyMask", c.EnemyMask);
                                               std::vector<float> size;
                                               // Read reports whether the key was present; without
                                               // it the size keeps its default. The length is
                                               // checked before indexing, so [40, 80] becomes width
                                               // 40 and height 80, while [40] throws.
                                               if (f.Read("colliderSize", size)) {
                                                 if (size.size() != 2)
                                                   throw f.Error("colliderSize", "expected [width, height]");
                                                 c.colliderSize = engine::Vector2(size[0], size[1]);
                                               }
                                               std::vector<float> offset;
                                               if (f.Read("colliderOffset", offset)) {
                                                 if (offset.size() != 2)
                                                   throw f.Error("colliderOffset", "expected [x, y]");
                                                 c.colliderOffset = engine::Vector2(offset[0], offset[1]);
                                               }
                                             });
  registry.Register<CheckAtkCollider>("CheckAtkCollider", [](CheckAtkCollider& c, engine::FieldReader& f) {
    ReadMask(f, "opMask", c.opMask);
  });
  registry.Register<HitboxArea>("HitboxArea");
  registry.Register<InputGUIHandle>("InputGUIHandle", [](InputGUIHandle& c, engine::FieldReader& f) {
    f.ReadRef("specialBtn", c.specialBtn);
    f.ReadRef("transformBtn", c.transformBtn);
  });

  using ByNumber = void (BaseCharacter::*)(int);
  engine::AnimationEvents::Register("SetHitDataIndex",
                                    static_cast<ByNumber>(&BaseCharacter::SetHitDataIndex));
  engine::AnimationEvents::Register("SetHitDataAndRefresh",
                                    static_cast<ByNumber>(&BaseCharacter::SetHitDataAndRefresh));
}
