#pragma once
// What the run configuration reads of the live-events subsystem's daily
// challenge: where the player stands in today's challenge. The live-events
// subsystem implements it.

#include <cstdint>

namespace Brask::Tezra::Events {

class IBonusEventManager {
public:
    virtual ~IBonusEventManager() = default;
    // Retries of the current daily level.
    virtual int32_t CurrentRetryCount() const = 0;
    virtual int32_t CurrentLevel() const = 0;
    virtual int32_t CurrentProLevel() const = 0;
};

}  // namespace Brask::Tezra::Events
