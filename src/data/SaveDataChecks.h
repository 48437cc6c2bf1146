#pragma once
// A stored record is not trusted: values out of range are clamped, unknown warrior ids and repeats
// dropped, each with a Warning naming the field. Checks against a table only when it is loaded.

#include "data/GameSaveData.h"

// True when anything was changed.
bool CheckSaveData(GameSaveData& record);
