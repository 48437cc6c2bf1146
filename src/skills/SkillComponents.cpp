/*
 * Reads the template fields common to the skills and gathers the registrations of the skill
 * families behind one call.
 */
#include "skills/SkillComponents.h"

#include <string>

#include "engine/resources/FieldReader.h"
#include "skills/BaseSkill.h"
#include "skills/SkillKindComponents.h"

void ReadBaseSkillFields(BaseSkill& skill, engine::FieldReader& f) {
  std::string type;
  // When Read reports no value, the skill keeps the skillType it already has; a spelling other
  // than the three exact names throws.
  if (f.Read("skillType", type)) {
    if (type == "KI_BLAST") {
      skill.skillType = KI_MOVE_TYPE::KI_BLAST;
    } else if (type == "KI_BEAM") {
      skill.skillType = KI_MOVE_TYPE::KI_BEAM;
    } else if (type == "KI_BALL") {
      skill.skillType = KI_MOVE_TYPE::KI_BALL;
    } else {
      throw f.Error("skillType", "unknown skill type '" + type + "' (KI_BLAST, KI_BEAM, KI_BALL)");
    }
  }
  f.Read("tintParts", skill.tintParts);
}

void RegisterSkillComponents() {
  RegisterBlastComponents();
  RegisterTechniqueComponents();
  RegisterBeamComponents();
}
