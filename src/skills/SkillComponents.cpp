#include "skills/SkillComponents.h"

#include "skills/SkillKindComponents.h"

void RegisterSkillComponents() {
  RegisterBlastComponents();
  RegisterTechniqueComponents();
  RegisterBeamComponents();
}
