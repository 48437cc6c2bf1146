#pragma once

#include <SDL.h>

#include "data/Table.h"
#include "engine/core/Log.h"
