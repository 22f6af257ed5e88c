#pragma once
// Whether a tile of a gameplay event still offers a hat the player can use (its bird unlocked, the
// hat not owned), as the hat shop, the costume vendor and the adventure tab's badge ask it; and
// that badge: lit while the adventure's introduction has not been seen and some tile offers such
// a hat.
//
// Main thread only.

#include <any>
#include <memory>

#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "rewards/core/IReward.h"
#include "server/model/events/Event.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "ui/core/BadgeResolverFactories.h"

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::GameplayEvent {

class ICostumeAvailabilityProvider;
class IGameplayTileRewardProvider;

class GameplayTileCostumeAvailability final : public GameplayTileCostumeAvailabilityProvider {
public:
    // ArgumentNullException for a missing collaborator.
    GameplayTileCostumeAvailability(std::shared_ptr<ICostumeAvailabilityProvider> availability,
                                    std::shared_ptr<IGameplayTileRewardProvider> rewards);

    // The tile's reward (as the reward provider gives it) is a hat, or a hat evolution, that is
    // available.
    bool TileHasAnyAvailableCostume(const GameServer::Common::Models::Events::GameplayTileSettings& tile);
    // The same for exactly that part.
    bool TileHasAvailableCostume(const GameServer::Common::Models::Events::GameplayTileSettings& tile,
                                 const Costumes::CostumePartId& partId) override;

    // The tile's reward when it is a hat or a hat evolution; null otherwise.
    Rewards::RewardPtr TryGetCostumeReward(const GameServer::Common::Models::Events::GameplayTileSettings& tile);
    static bool IsCostumeReward(const Rewards::IReward& reward);
    bool IsCostumeAvailable(const Rewards::IReward& reward);

private:
    std::shared_ptr<ICostumeAvailabilityProvider> m_availability;
    std::shared_ptr<IGameplayTileRewardProvider> m_rewards;
};

class AdventureTabNotificationResolver final : public UI::INotificationBadgeResolver {
public:
    using TypedGameplayEvent =
        GameServer::Common::Models::Events::TypedEvent<GameServer::Common::Models::Events::GameplayEventConfiguration>;

    // ArgumentNullException for a missing collaborator.
    AdventureTabNotificationResolver(std::shared_ptr<EventController> eventController,
                                     std::shared_ptr<GameplayTileCostumeAvailability> tiles, TypedGameplayEvent event);
    Runtime::Task<bool> GetNotificationState() override;

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<GameplayTileCostumeAvailability> m_tiles;
    TypedGameplayEvent m_event;
};

// Its data is the event (a std::shared_ptr<const Event>).
class AdventureTabNotificationResolverFactory final
    : public UI::BadgeResolverFactory<std::shared_ptr<const GameServer::Common::Models::Events::Event>> {
public:
    explicit AdventureTabNotificationResolverFactory(const std::any& data) : BadgeResolverFactory(data) {}
    // Over the service locator's event controller, unlocked birds and costume inventory; without
    // one of them, or without an event, the badge stays off (logged).
    std::shared_ptr<UI::INotificationBadgeResolver> Create(UI::IBadgeResolverFactoryProvider& provider) override;
};

}  // namespace Brask::Tezra::Events::GameplayEvent
