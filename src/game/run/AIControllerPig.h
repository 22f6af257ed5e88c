#pragma once
// The behaviour controller of a pig placed in a room; the tower introduction finds the room's pigs
// by it. Stand-in of the run, rooms and scoring subsystem (10), which brings the pig's behaviour.

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Run {

class AIControllerPig : public KXBehaviour {};

}  // namespace Brask::Tezra::Run
