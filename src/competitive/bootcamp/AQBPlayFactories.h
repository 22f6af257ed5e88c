#pragma once
// Builds the bootcamp's free-play controller and its two notification badges' resolvers over the
// services the start-up puts on the service locator: the tournament controller, the server clock,
// the free-usage factory, the ad plays, the player document's cloud sync, the feature unlocks and
// the game-server player record.
//
// Main thread only.

#include <functional>
#include <memory>

#include "ui/core/NotificationBadges.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::FreeUsage {
class IFreeUsageFactory;
}
namespace Brask::Tezra::Competitive {
class IAQBAdPlays;
}
namespace Brask::Tezra::Player {
class IPlayerDataCloudSync;
}
namespace Brask::Tezra::Saga {
class IFeatureUnlockData;
}

namespace Brask::Tezra::ScoreTournament {

class IScoreTournamentController;
class AQBFreePlayController;

struct AQBPlayServices {
    std::shared_ptr<IScoreTournamentController> Controller;
    std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
    // None until the progression helpers set it: no free match is then available, and spending
    // one or asking for the next fails.
    std::shared_ptr<FreeUsage::IFreeUsageFactory> FreeUsage;
    std::shared_ptr<Competitive::IAQBAdPlays> AdPlays;
    std::shared_ptr<Player::IPlayerDataCloudSync> CloudSync;
    std::shared_ptr<Saga::IFeatureUnlockData> FeatureUnlocks;
    // The game-server player record exists.
    std::function<bool()> HasPlayerRecord;

    // The service locator's services.
    static AQBPlayServices Located();
};

class AQBFreePlayControllerFactory final {
public:
    AQBFreePlayControllerFactory() = delete;
    // InvalidOperationException naming the missing service when the tournament controller, the
    // server clock, the ad plays or the cloud sync is missing.
    static std::shared_ptr<AQBFreePlayController> Create(const AQBPlayServices& services);
};

// The bootcamp entry button's badge; off, with a warning, without the tournament controller or the
// server clock.
class EnterAQBBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    explicit EnterAQBBadgeResolverFactory(std::function<AQBPlayServices()> services = &AQBPlayServices::Located);
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

private:
    std::function<AQBPlayServices()> m_services;
};

// The free-play badge; off, with a warning, when the free-play controller cannot be made.
class AQBFreePlayBadgeResolverFactory final : public UI::IBadgeResolverFactory {
public:
    explicit AQBFreePlayBadgeResolverFactory(std::function<AQBPlayServices()> services = &AQBPlayServices::Located);
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;

private:
    std::function<AQBPlayServices()> m_services;
};

}  // namespace Brask::Tezra::ScoreTournament
