#pragma once
// What the map's main menu and its level start use of the pigs' treasure trove event: which of the
// hub's events it is (the start-level button shows an effect while it is active) and the levels
// that replace the event's last level. The composition root binds it over the treasure trove's
// controller; while it is unbound there is no effect and no level is replaced.
//
// Main thread only.

#include <cstdint>
#include <vector>

namespace Brask::Tezra::Saga {
class ISagaMapEvent;
}

namespace Brask::Tezra::StartScreen {

class IPigsTreasureTroveLevels {
public:
    virtual ~IPigsTreasureTroveLevels() = default;
    // True when `sagaEvent` is the treasure trove's controller itself (its exact type).
    virtual bool IsTreasureTrove(const Saga::ISagaMapEvent& sagaEvent) const = 0;
    // For the player at `totalLevelNumber`: the total level numbers that may replace the level
    // about to start; true only with at least one entry.
    virtual bool TryGetOverridenLevelNumbers(int32_t totalLevelNumber, std::vector<int32_t>& levelNumbers) = 0;
};

}  // namespace Brask::Tezra::StartScreen
