#pragma once
// What the map's level points and its level start use of the pigs' treasure trove event's
// controller. The event implements it; a map event that implements it is the treasure trove.
//
// Main thread only.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Tezra::Saga {

class IPigsTreasureTroveController {
public:
    virtual ~IPigsTreasureTroveController() = default;
    // True while the event holds the level back; `restrictionMessage` is then the advisor's text (it
    // is set on every call). Level numbers are total level numbers.
    virtual bool LevelRestrictedByEvent(int32_t levelNumber, std::string& restrictionMessage) = 0;
    // For the player at `totalLevelNumber`: the level numbers that may be played instead of the
    // event's last level; true only with at least one.
    virtual bool TryGetOverridenLevelNumbers(int32_t totalLevelNumber, std::vector<int32_t>& overridenLevelNumbers) = 0;
};

}  // namespace Brask::Tezra::Saga
