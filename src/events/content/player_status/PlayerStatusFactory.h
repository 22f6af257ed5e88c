#pragma once
// The player facts that the live-event requirements read, taken from a player document: the bird
// and guest-bird template names and the set id of every owned costume part in document order, the
// total flock power, clan membership, the hatchling and the last unlocked level. Clan events are
// never listed. Reads only; a missing section reads as empty, a missing service as none.
//
// Main thread only.

#include <memory>

#include "events/core/eligibility/PlayerStatus.h"

class PlayerData;

namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::Hatchlings {
class IHatchlingController;
}
namespace Brask::Tezra::Social {
class IClanController;
}

namespace Brask::Tezra::Events {

class PlayerStatusFactory {
public:
    struct Services {
        std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
        std::shared_ptr<Social::IClanController> Clans;
        std::shared_ptr<Hatchlings::IHatchlingController> Hatchling;
        // The service locator's.
        static Services FromServiceLocator();
    };

    // The document must outlive the factory.
    PlayerStatusFactory(const ::PlayerData& playerData, Services services);

    PlayerStatus Create() const;

private:
    const ::PlayerData& m_playerData;
    Services m_services;
};

}  // namespace Brask::Tezra::Events
