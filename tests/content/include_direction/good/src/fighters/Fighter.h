#pragma once

#include "audio/Mixer.h"
#include "data/Table.h"
#include "engine/core/Clock.h"
#include "fighters/states/Idle.h"
