#pragma once
// The rules of a currency event's shop: which configured items are listed and
// in which order, what an item costs, whether and why not it can be bought,
// and the purchase. Built at every opening of the shop; it keeps no state of
// its own beyond what it is built with (the wallet holds the amount and the
// purchases).
//
// A purchase builds its reward first and only then takes the currency:
// spending, registering the reward with the reward system (it is kept as
// unclaimed until handed out) and saving are one step, so a reward that
// cannot be built costs nothing and a hand-out that fails leaves the reward
// to be claimed later, never lost.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "events/currency/shop/EventShopModel.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "rewards/ports/events/CurrencyEventServices.h"
#include "runtime/tasks/Fwd.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Rewards {
class IRewardFactory;
class IRewardSystem;
}  // namespace Brask::Tezra::Rewards
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
class IPlayerUnlockedSpell;
class IPlayerDataStorageController;
}  // namespace Brask::Tezra::Player
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Events {
class IEventFetcher;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}

namespace Brask::Tezra::Events::Currency::Shop {

// What the shop asks of the costume controller.
class IEventShopCostumes {
public:
    virtual ~IEventShopCostumes() = default;
    virtual bool IsPartOwned(const Costumes::CostumePartId& part) = 0;
    // Whether the running hat event of the part's set still pays a duplicate for it.
    virtual bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId& part) = 0;
    // The set's score multiplier, running events included.
    virtual float GetScoreMultiplierForSet(const std::string& setId) = 0;
    // 0 when no hat event runs for the set.
    virtual int32_t GetCurrentDuplicationMultiplierBonusForSet(const std::string& setId) = 0;
};

// IEventShopCostumes over the costume controller.
class CostumeControllerEventShopCostumes final : public IEventShopCostumes {
public:
    explicit CostumeControllerEventShopCostumes(std::shared_ptr<Costumes::CostumeController> controller);
    bool IsPartOwned(const Costumes::CostumePartId& part) override;
    bool CanGetDuplicateRewardForEventCostume(const Costumes::CostumePartId& part) override;
    float GetScoreMultiplierForSet(const std::string& setId) override;
    int32_t GetCurrentDuplicationMultiplierBonusForSet(const std::string& setId) override;

private:
    std::shared_ptr<Costumes::CostumeController> m_controller;
};

class IEventShopController {
public:
    using CostumeEvolutionTier = GameServer::Common::Models::Costumes::CostumeEvolutionTier;
    using EvolutionConfiguration = GameServer::Common::Models::Events::GameplayTOFEvolutionEventConfiguration;

    virtual ~IEventShopController() = default;
    // The listed items in shop order: below their limit first, then the sold
    // out, each group by id.
    virtual std::vector<EventShopItemPtr> GetShopItems() = 0;
    virtual int32_t GetItemPurchasedCount(int32_t itemId) = 0;
    virtual Runtime::Task<PurchaseResult> PurchaseItem(int32_t itemId) = 0;
    virtual int32_t GetCurrencyAmount() = 0;
    virtual Runtime::DateTime GetShopClosingTime() = 0;
    virtual Runtime::Guid GetEventId() = 0;
    virtual bool IsPurchasable(const IEventShopItem& item) = 0;
    // The localisation key of the reason is set when the answer is false.
    virtual bool IsPurchasable(const IEventShopItem& item, std::string& reasonKey) = 0;
    virtual bool HasBird(const std::string& birdName) = 0;
    // NullReferenceException "Item id not found. Trying to purchase nonexistent item!" for an
    // id no configured item has.
    virtual bool CanAfford(int32_t itemId) = 0;
    // The set's score multiplier in the invariant culture ("1.5").
    virtual std::string GetCostumeFlockPower(const Costumes::CostumePartId& costumePartId) = 0;
    virtual Runtime::Task<bool> CheckConnectionAsync() = 0;
    virtual bool IsEventDuplicateCostume(const IEventShopItem& item) = 0;
    virtual int32_t GetItemPrice(int32_t itemId) = 0;
    virtual bool IsEventDuplicatesAvailableForHat(const IEventShopItem& item) = 0;
    // InvalidOperationException "<set> for <bird> can't be upgraded, GetNextEvolution shouldn't
    // be called" for a part not owned or at its maximum tier.
    virtual CostumeEvolutionTier GetNextEvolution(const Costumes::CostumePartId& costumePartId) = 0;
    virtual bool TryGetCurrentEvolutionEventConfiguration(const std::string& setId,
                                                          std::shared_ptr<EvolutionConfiguration>& configuration) = 0;
    virtual int32_t GetAdditionalFlockpowerForDuplicateCostume(const Costumes::CostumePartId& costumePartId) = 0;
};

class EventShopController final : public IEventShopController {
public:
    struct Dependencies {
        std::shared_ptr<ICurrencyEventData> Wallet;
        std::shared_ptr<IReadOnlyCurrencyShopEvent> CurrencyEvent;
        std::shared_ptr<Rewards::IRewardFactory> RewardFactory;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<IEventShopCostumes> Costumes;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<Player::IPlayerUnlockedSpell> UnlockedSpells;
        std::shared_ptr<ICurrencyEventAnalytics> Analytics;
        std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
        std::shared_ptr<Costumes::IEvolutionController> Evolution;
        std::shared_ptr<IEventFetcher> EventFetcher;
        std::shared_ptr<Player::IPlayerDataStorageController> Storage;
    };

    explicit EventShopController(Dependencies dependencies);

    std::vector<EventShopItemPtr> GetShopItems() override;
    int32_t GetItemPurchasedCount(int32_t itemId) override;
    // Success false, with nothing spent or granted, for an unknown id, too
    // little currency or a reward the factory does not build (logged). An
    // error of the reward factory ends the task with nothing spent; one of
    // the hand-out ends it after the purchase is paid, registered and saved.
    Runtime::Task<PurchaseResult> PurchaseItem(int32_t itemId) override;
    int32_t GetCurrencyAmount() override;
    Runtime::DateTime GetShopClosingTime() override;
    Runtime::Guid GetEventId() override;
    bool IsPurchasable(const IEventShopItem& item) override;
    bool IsPurchasable(const IEventShopItem& item, std::string& reasonKey) override;
    bool HasBird(const std::string& birdName) override;
    bool CanAfford(int32_t itemId) override;
    std::string GetCostumeFlockPower(const Costumes::CostumePartId& costumePartId) override;
    Runtime::Task<bool> CheckConnectionAsync() override;
    bool IsEventDuplicateCostume(const IEventShopItem& item) override;
    int32_t GetItemPrice(int32_t itemId) override;
    bool IsEventDuplicatesAvailableForHat(const IEventShopItem& item) override;
    CostumeEvolutionTier GetNextEvolution(const Costumes::CostumePartId& costumePartId) override;
    bool TryGetCurrentEvolutionEventConfiguration(const std::string& setId,
                                                  std::shared_ptr<EvolutionConfiguration>& configuration) override;
    int32_t GetAdditionalFlockpowerForDuplicateCostume(const Costumes::CostumePartId& costumePartId) override;

    static constexpr const char* SoldOutReason = "Event-Shop-Label-SoldOut";
    static constexpr const char* OwnedReason = "Daily-Score-Challenge-Owned";
    static constexpr const char* BaseHatUnownedReason = "Upgrade-Base-hat-Unowned-Label";

private:
    ShopItemConfigurationPtr FindItem(int32_t itemId) const;
    bool IsVisible(IEventShopItemConfiguration& item);
    bool IsLimitReached(int32_t itemId, int32_t purchaseLimit);
    int32_t PriceOf(const IEventShopItemConfiguration& item);
    EventShopItemPtr BuildItem(IEventShopItemConfiguration& item);

    Dependencies m_d;
};

}  // namespace Brask::Tezra::Events::Currency::Shop
