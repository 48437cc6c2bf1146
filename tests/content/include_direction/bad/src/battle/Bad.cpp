#include <SDL_ttf.h>

#include "audio/Mixer.h"
#include "platform/sdl/render/SdlRenderDevice.h"
