/*
 * Registers the two beam kinds by name, each with a function that fills a component from its
 * content fields. Both read the shared beam fields through ReadBeamFields before adding their own.
 */
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/ComponentRegistry.h"
#include "skills/EnergyBeam.h"
#include "skills/QelvarGun.h"
#include "skills/SkillKindComponents.h"

namespace {

// A piece every beam is drawn with.
void ReadPiece(engine::FieldReader& f, const char* key, engine::Ref<engine::SpriteRenderer>& out) {
  // A missing piece stops the loading here with the key's name. BeamSkill uses all three pieces
  // whenever it draws, so a beam lacking one could not get through its launch.
  if (!f.Has(key)) throw f.Error(key, "missing required field");
  f.ReadRef(key, out);
}

void ReadBeamFields(BeamSkill& beam, engine::FieldReader& f) {
  ReadBaseSkillFields(beam, f);
  f.Read("height", beam.height);
  f.Read("moveSpeed", beam.moveSpeed);
  ReadPiece(f, "startPoint", beam.startPoint);
  ReadPiece(f, "midPoint", beam.midPoint);
  ReadPiece(f, "endPoint", beam.endPoint);
}

}  // namespace

void RegisterBeamComponents() {
  engine::ComponentRegistry& registry = engine::ComponentRegistry::I();
  registry.Register<EnergyBeam>("EnergyBeam", [](EnergyBeam& c, engine::FieldReader& f) {
    ReadBeamFields(c, f);
    f.ReadRef("BEAM_FIGHT_OBJ", c.BEAM_FIGHT_OBJ);
  });
  registry.Register<QelvarGun>("QelvarGun", [](QelvarGun& c, engine::FieldReader& f) {
    ReadBeamFields(c, f);
    f.Read("startDistance", c.startDistance);
    f.Read("midPadding", c.midPadding);
  });
}
