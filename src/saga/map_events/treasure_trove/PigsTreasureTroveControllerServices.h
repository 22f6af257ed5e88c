#pragma once
// What the map's level points use of the pigs' treasure trove event's controller. The event
// implements it.
//
// Main thread only.

#include <cstdint>
#include <string>

namespace Brask::Tezra::Saga {

class IPigsTreasureTroveController {
public:
    virtual ~IPigsTreasureTroveController() = default;
    // True while the event holds the level back; `restrictionMessage` is then the advisor's text (it
    // is set on every call). Level numbers are total level numbers.
    virtual bool LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) = 0;
};

}  // namespace Brask::Tezra::Saga
