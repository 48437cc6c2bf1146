#include <SDL.h>
#include <cairo.h>

#include "engine/core/Log.h"
#include "flow/GameManager.h"
#include "platform/sdl/Backend.h"
