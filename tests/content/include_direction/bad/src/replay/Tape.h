#pragma once

#include "engine/core/Log.h"
