#pragma once

#include <vector>

#include "battle/Something.h"
#include "data/Table.h"
#include "engine/core/Log.h"
#include "fighters/Other.h"
#include "ui/Menu.h"
