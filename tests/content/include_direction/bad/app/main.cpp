#include <SDL.h>

#include "Sim.h"
#include "flow/GameManager.h"
#include "platform/sdl/Backend.h"
