#pragma once
// What the map's level points use of the saga map events until those features are built: the two
// events that may forbid replaying a level (each with the advisor text that explains why); and,
// from the events' contract, what the map hands the events. Level numbers are total level numbers.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "runtime/tasks/Task.h"
#include "saga/map_events/SagaMapEvent.h"
#include "saga/map_events/pig_fight/PigFightControllerServices.h"

namespace Brask::Tezra::Saga {

class IPigsTreasureTroveController {
public:
    virtual ~IPigsTreasureTroveController() = default;
    // True while the event holds the level back; `restrictionMessage` is then the advisor's text.
    virtual bool LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) = 0;
};

}  // namespace Brask::Tezra::Saga
