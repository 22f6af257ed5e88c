#pragma once
// Services of higher subsystems that the player data controller calls, as
// narrow interfaces (those subsystems use the player state, so they implement
// these and hand them over at start-up). Each may be absent; the controller
// then leaves out what needs it.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "player/config/TuningRecords.h"
#include "player/ports/game/PlayerGameEvents.h"
#include "server/model/costumes/BirdId.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/RewardType.h"

namespace Brask::Tezra::GameStates {
class IGameStateMachine;
}

namespace Brask::Tezra::Player::Ports {

// The saga's own energy (saga map events): its price in gems and what a
// purchase gives, and the controller that holds it.
class ISagaEnergyProvider {
public:
    virtual ~ISagaEnergyProvider() = default;
    virtual int32_t RefillGemCost() = 0;
    virtual int32_t EnergyFromGemPurchase() = 0;
};
class ISagaEnergyController {
public:
    virtual ~ISagaEnergyController() = default;
    virtual void AddEnergy(int32_t amount, const std::string& source) = 0;
};

// The costume inventory: adds the hat of a set for a bird.
class ICostumeInventory {
public:
    virtual ~ICostumeInventory() = default;
    virtual void AddHat(const std::string& hatSetId, const std::string& birdId, const std::string& source) = 0;
};

// The legacy amounts of a reward type (reward presentation).
class ILegacyRewardAmountController {
public:
    virtual ~ILegacyRewardAmountController() = default;
    virtual int32_t GetRewardAmount(GameServer::Common::Models::Rewards::RewardType type, int32_t amount) = 0;
};

// Billing: the subscriptions (the player data controller starts one when it delivers a
// subscription product; the shop screens read their state) and the food amounts of products.
// Times are the server clock's.
class ISubscriptionController {
public:
    virtual ~ISubscriptionController() = default;
    virtual bool IsAnySubscriptionActive() = 0;
    virtual bool IsSubscriptionActive(const std::string& productId) = 0;
    // Starts (or restarts) the subscription now, its first daily reward collectable at once; saves locally.
    virtual void BuySubscription(const std::string& productId) = 0;
    // The configured length; 0, with a warning, for a product that has none.
    virtual int32_t SubscriptionLengthInDays(const std::string& productId) = 0;
    virtual bool IsDailyRewardAvailable(const std::string& productId) = 0;
    // Stamps the claim and saves locally; false, changing nothing, when no reward is available.
    // The reward itself is the caller's to hand out.
    virtual bool ClaimReward(const std::string& productId) = 0;
    virtual int32_t DaysLeftOfSubscription(const std::string& productId) = 0;
    virtual Runtime::DateTime GetNextResetTime() = 0;
    // A letter configured hidden while the player does not hold it.
    virtual bool ShouldHideSubscription(const std::string& productId) = 0;
};
class IServerProductController {
public:
    virtual ~IServerProductController() = default;
    virtual int32_t GetFoodAmount(const std::string& productId) = 0;
};

// The guest birds' key unlocks of the saga map.
class IGuestBirdUnlockDataController {
public:
    virtual ~IGuestBirdUnlockDataController() = default;
    virtual void UpdateLevelUnlocks(int32_t guestBirdsInCollection) = 0;
};

enum class VoucherSourceType : int32_t { Purchase = 0, Reward = 1, Donation = 2, Codes = 3, Other = 4 };

struct PlayerDataNeighbours {
    std::shared_ptr<ISagaEnergyProvider> SagaEnergyProvider;
    std::shared_ptr<ISagaEnergyController> SagaEnergyController;
    std::shared_ptr<ICostumeInventory> CostumeInventory;
    std::shared_ptr<ILegacyRewardAmountController> LegacyRewardAmounts;
    std::shared_ptr<ISubscriptionController> SubscriptionController;
    std::shared_ptr<IServerProductController> ServerProductController;
    std::shared_ptr<IGuestBirdUnlockDataController> GuestBirdUnlockDataController;
    std::shared_ptr<Game::IBirdUnlockController> BirdUnlockController;
    std::shared_ptr<Game::IBuildYourDeckFeatureUnlock> BuildYourDeckFeatureUnlock;
    std::shared_ptr<GameStates::IGameStateMachine> GameStateMachine;
    // All core and all guest bird ids, in order.
    std::shared_ptr<GameServer::Common::Models::Costumes::IBirdIdRepository> BirdIds;
};

}  // namespace Brask::Tezra::Player::Ports
