#pragma once
// Which reward a tile of a gameplay event really gives: its configured reward, unless that is a
// hat the player cannot use (its bird still locked, or the hat already owned), in which case the
// tile's replacement reward takes its place. The provider keeps no state beyond its services.
//
// Main thread only.

#include <memory>

#include "rewards/core/IReward.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
struct GameplayTileSettings;
}
namespace Brask::Tezra::Costumes {
struct CostumePartId;
class IReadOnlyCostumeInventoryController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Rewards {
class IBackendRewardConverter;
}

namespace Brask::Tezra::Events::GameplayEvent {

class ICostumeAvailabilityProvider {
public:
    virtual ~ICostumeAvailabilityProvider() = default;
    // True when the player has unlocked the part's bird and does not own the part yet.
    virtual bool IsCostumeAvailable(const Costumes::CostumePartId& partId) = 0;
};

class CostumeAvailabilityProvider final : public ICostumeAvailabilityProvider {
public:
    // ArgumentNullException for a missing collaborator.
    CostumeAvailabilityProvider(std::shared_ptr<Player::IPlayerUnlockedBirds> unlockedBirds,
                                std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> inventory);
    bool IsCostumeAvailable(const Costumes::CostumePartId& partId) override;

private:
    std::shared_ptr<Player::IPlayerUnlockedBirds> m_unlockedBirds;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> m_inventory;
};

// Only hat rewards are ever replaced: those whose part is not available.
class CostumeReplacementCriteria {
public:
    explicit CostumeReplacementCriteria(std::shared_ptr<ICostumeAvailabilityProvider> availability);
    bool ShouldBeReplaced(const Rewards::IReward& reward) const;

private:
    std::shared_ptr<ICostumeAvailabilityProvider> m_availability;
};

class IGameplayTileRewardProvider {
public:
    virtual ~IGameplayTileRewardProvider() = default;
    // None for a level tile, and for a hat that must be replaced on a tile without a replacement
    // (logged).
    virtual Rewards::RewardPtr GetRewardForTile(
        const GameServer::Common::Models::Events::GameplayTileSettings& tile) = 0;
};

// Converts the tile's records with the backend reward converter, source GameplayEvent.
class GameplayTileRewardProvider final : public IGameplayTileRewardProvider {
public:
    // ArgumentNullException for a missing collaborator.
    GameplayTileRewardProvider(std::shared_ptr<Rewards::IBackendRewardConverter> converter,
                               std::shared_ptr<CostumeReplacementCriteria> criteria);
    Rewards::RewardPtr GetRewardForTile(const GameServer::Common::Models::Events::GameplayTileSettings& tile) override;

private:
    std::shared_ptr<Rewards::IBackendRewardConverter> m_converter;
    std::shared_ptr<CostumeReplacementCriteria> m_criteria;
};

class GameplayTileRewardProviderFactory {
public:
    GameplayTileRewardProviderFactory() = delete;
    // Over the service locator's player unlocked birds, costume inventory and backend reward
    // converter; InvalidOperationException naming the first that is missing.
    static std::shared_ptr<IGameplayTileRewardProvider> Create();
};

}  // namespace Brask::Tezra::Events::GameplayEvent
