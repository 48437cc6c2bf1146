#pragma once

#include <cstdint>

#include "engine/core/Log.h"
