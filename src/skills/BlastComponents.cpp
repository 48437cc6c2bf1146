/*
 * Registers the four blast kinds by name, each with a reader that fills the shared skill fields
 * first and then the kind's own.
 */
#include "engine/resources/ComponentRegistry.h"
#include "skills/BigKiblast.h"
#include "skills/KiBlast.h"
#include "skills/KiBlastSpecial.h"
#include "skills/KiBlastVorlax.h"
#include "skills/SkillKindComponents.h"

namespace {

// Takes the common base by reference, so one reader serves the three small kinds.
void ReadFlight(SmallKiBlast& c, engine::FieldReader& f) {
  ReadBaseSkillFields(c, f);
  f.Read("moveSpeed", c.moveSpeed);
  f.Read("lifeTime", c.lifeTime);
}

}  // namespace

void RegisterBlastComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<KiBlast>("KiBlast", [](KiBlast& c, engine::FieldReader& f) {
    ReadFlight(c, f);
    f.Read("acc", c.acc);
  });
  registry.Register<KiBlastVorlax>("KiBlastVorlax", [](KiBlastVorlax& c, engine::FieldReader& f) {
    ReadFlight(c, f);
    f.Read("acc", c.acc);
  });
  registry.Register<KiBlastSpecial>("KiBlastSpecial", [](KiBlastSpecial& c, engine::FieldReader& f) {
    ReadFlight(c, f);
    f.Read("startScale", c.startScale);
    f.Read("endScale", c.endScale);
    f.Read("scaleTime", c.scaleTime);
  });
  registry.Register<BigKiblast>("BigKiblast", [](BigKiblast& c, engine::FieldReader& f) {
    // BigKiblast derives straight from BaseSkill, so ReadFlight cannot take it and the two flight
    // fields are read here.
    ReadBaseSkillFields(c, f);
    f.Read("moveSpeed", c.moveSpeed);
    f.Read("lifeTime", c.lifeTime);
    f.ReadRef("COLLISION_OBJ", c.COLLISION_OBJ);
    // May stay unset: Awake then falls back to the object's own collider.
    f.ReadRef("boxCollider2D", c.boxCollider2D);
  });
}
