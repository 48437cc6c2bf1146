#include <SDL.h>
#include <cairo.h>

#include "engine/core/Clock.h"
#include "platform/sdl/Backend.h"
