#pragma once
// The scuba pig's destination is one of the small level behaviours.
#include "game/level/objects/SmallBehaviours.h"
