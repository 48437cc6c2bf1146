#include <SDL.h>

#include "Sim.h"
#include "demo/DemoHud.h"
#include "flow/GameManager.h"
#include "platform/sdl/Backend.h"
