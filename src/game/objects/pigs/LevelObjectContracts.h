#pragma once
// What the run's destructibles and room construction use of the pigs and hazards: the quantum pig
// of a linked object and the components a reset removes.

#include "game/objects/hazards/WindTunnelAffectee.h"
#include "game/objects/pigs/QuantumPig.h"
