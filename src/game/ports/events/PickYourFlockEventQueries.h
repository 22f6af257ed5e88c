#pragma once
// What the run entry reads of the live events core to let the player pick a flock:
// the running pick-your-flock event that suits an event-run type. Declared here in the owner's
// namespace; the owner implements it and puts it into the service locator.

#include <cstdint>
#include <optional>

#include "player/sections/game/run/EventRunType.h"

namespace Brask::Tezra::Events {

class IRunningPickYourFlockEvents {
public:
    virtual ~IRunningPickYourFlockEvents() = default;
    // The bird count of the running pick-your-flock event for the event-run type; none when none runs.
    virtual std::optional<int32_t> BirdCountFor(Run::EventRunType eventRunType) = 0;
};

}  // namespace Brask::Tezra::Events
