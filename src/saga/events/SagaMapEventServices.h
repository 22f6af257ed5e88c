#pragma once
// What the map's level points use of the saga map events: the two events that may forbid replaying
// a level (each with the advisor text that explains why); and, from the events' contract, what the
// map hands the events. Level numbers are total level numbers.
//
// Main thread only.

#include "saga/map_events/SagaMapEvent.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveControllerServices.h"
