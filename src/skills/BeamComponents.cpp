#include "engine/resources/ComponentRegistry.h"
#include "skills/SkillKindComponents.h"

void RegisterBeamComponents() {}
