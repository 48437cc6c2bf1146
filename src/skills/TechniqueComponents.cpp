/*
 * Ties the names of the technique components to functions that fill an instance from its prefab
 * fields. The shared readers cover what several techniques have in common, and a registration
 * lambda combines the ones its type needs with reads of its own fields. Members that change during
 * a flight, such as runTime and currentSpd of KiGhostSpecial, are not read here.
 */
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/resources/ComponentRegistry.h"
#include "skills/BigBang.h"
#include "skills/DragonPunch.h"
#include "skills/EnergyBall.h"
#include "skills/KengZang.h"
#include "skills/KiGhostSpecial.h"
#include "skills/SkillKindComponents.h"

namespace {

// Includes the base skill fields, so the lambdas that call this do not call ReadBaseSkillFields
// themselves.
void ReadAreaTechniqueFields(AreaTechnique& c, engine::FieldReader& f) {
  ReadBaseSkillFields(c, f);
  f.ReadRef("boxCollider2D", c.boxCollider2D);
  f.Read("moveSpeed", c.moveSpeed);
  f.Read("lifeTime", c.lifeTime);
}

void ReadExplosionFields(ExplodingTechnique& c, engine::FieldReader& f) {
  f.Read("explosionScale", c.explosionScale);
  f.Read("explosionScaleTime", c.explosionScaleTime);
}

// EnergyBall and KengZang grow from startScale to endScale at launch.
template <typename Technique>
void ReadGrowthFields(Technique& c, engine::FieldReader& f) {
  // The function is a template because KengZang declares these three members itself, where a
  // reference to AreaTechnique would not reach them.
  f.Read("startScale", c.startScale);
  f.Read("endScale", c.endScale);
  f.Read("scaleTime", c.scaleTime);
}

}  // namespace

void RegisterTechniqueComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<BigBang>("BigBang", [](BigBang& c, engine::FieldReader& f) {
    ReadAreaTechniqueFields(c, f);
    // BigBang pairs startScale with startScaleTime and moveScale, so it reads them here and not
    // through ReadGrowthFields.
    f.Read("startScale", c.startScale);
    f.Read("startScaleTime", c.startScaleTime);
    f.Read("moveScale", c.moveScale);
    ReadExplosionFields(c, f);
  });
  registry.Register<EnergyBall>("EnergyBall", [](EnergyBall& c, engine::FieldReader& f) {
    ReadAreaTechniqueFields(c, f);
    ReadGrowthFields(c, f);
    ReadExplosionFields(c, f);
  });
  registry.Register<DragonPunch>(
      "DragonPunch", [](DragonPunch& c, engine::FieldReader& f) { ReadAreaTechniqueFields(c, f); });
  registry.Register<KengZang>("KengZang", [](KengZang& c, engine::FieldReader& f) {
    ReadAreaTechniqueFields(c, f);
    ReadGrowthFields(c, f);
    f.Read("activeTime", c.activeTime);
  });
  registry.Register<KiGhostSpecial>("KiGhostSpecial", [](KiGhostSpecial& c, engine::FieldReader& f) {
    // KiGhostSpecial derives from BaseSkill directly, so the area reader cannot take it, and its
    // moveSpeed and lifeTime are read here.
    ReadBaseSkillFields(c, f);
    f.ReadRef("anim", c.anim);
    f.Read("moveSpeed", c.moveSpeed);
    f.Read("acc", c.acc);
    f.Read("lifeTime", c.lifeTime);
  });
}
