#pragma once
// The pick-your-flock run's part of the analytics player state.

#include <memory>

#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics {
class IAnalyticsContextService;
}
namespace Brask::Tezra::Cards {
class IGameCardRepository;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::GameServer::Common::Models::Costumes {
class IBirdIdRepository;
}
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}

namespace Brask::Tezra::Competitive {

class IPickYourFlockRunAnalytics {
public:
    virtual ~IPickYourFlockRunAnalytics() = default;
    // While a pick-your-flock run context is set: "flock_picked",
    // "flock_available", "flock_locked" and "pick_your_flock_context".
    virtual void TryAddRunContextData(Analytics::AnalyticsFields& fields) const = 0;
};

// Over the analytics context that the pick-your-flock screen's choice sets, the player's bird
// cards and their flock powers, the unlocked birds and the game's bird list, read at each call.
class PickYourFlockRunAnalytics final : public IPickYourFlockRunAnalytics {
public:
    struct Services {
        std::shared_ptr<Analytics::IAnalyticsContextService> Contexts;
        std::shared_ptr<Cards::IGameCardRepository> Cards;
        std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPower;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
    };

    // ArgumentNullException without the context service. Without the cards or the flock powers
    // every bird counts 0; without the unlocked birds every bird of the list counts as locked.
    explicit PickYourFlockRunAnalytics(Services services);

    void TryAddRunContextData(Analytics::AnalyticsFields& fields) const override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Competitive
