#pragma once
// What the daily challenge's prioritized guest-bird condition asks of the run deck's bird unlocks.

#include "player/sections/game/deck/PrioritizedGuestBirds.h"
