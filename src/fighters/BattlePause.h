#pragma once
// The battle-wide pause event: the battle raises it (true = paused), every BaseObject of the fight
// listens. It belongs to the fight, not to one manager object, so it outlives them all.

#include "engine/core/Event.h"

engine::Event<bool>& BattlePauseEvent();
