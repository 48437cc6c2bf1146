#include "fighters/states/Bad.h"

#include "Local.h"
#include "bot/Brain.h"
#include "fighters/Bad.h"
