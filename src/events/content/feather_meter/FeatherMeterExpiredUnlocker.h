#pragma once
// Finds the locked prioritized guest bird whose ended feather-meter event the player took part in,
// so that the start screen can give it.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>

#include "rewards/ports/events/FeatherMeter.h"

namespace Brask::Tezra::Cards {
class IPrioritizedGuestBirdUnlockController;
}

namespace Brask::Tezra::Events::FeatherMeter {

struct FeatherMeterExpiredUnlock {
    std::string BirdId;
    std::shared_ptr<Content::FeatherMeterEventData> EventData;
};

class FeatherMeterExpiredUnlocker {
public:
    FeatherMeterExpiredUnlocker(std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> prioritizedGuestBirds,
                                std::shared_ptr<IFeatherMeterEventController> controller);

    // The first locked prioritized bird, in their order, without a running event and with an
    // ended event it took part in; none when there is no such bird.
    std::optional<FeatherMeterExpiredUnlock> GetExpiredUnlock();

private:
    std::shared_ptr<Cards::IPrioritizedGuestBirdUnlockController> m_prioritizedGuestBirds;
    std::shared_ptr<IFeatherMeterEventController> m_controller;
};

struct FeatherMeterExpiredUnlockerFactory {
    // Over a new prioritized guest-bird unlock controller and the service locator's controller.
    static std::shared_ptr<FeatherMeterExpiredUnlocker> Create();
};

}  // namespace Brask::Tezra::Events::FeatherMeter
