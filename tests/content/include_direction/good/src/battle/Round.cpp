#include "battle/Round.h"

#include "bot/Brain.h"
#include "fighters/Fighter.h"
#include "skills/Skill.h"
