#include "fighters/states/Idle.h"

#include "Local.h"
#include "fighters/Fighter.h"
