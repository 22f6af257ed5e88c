#pragma once
// Whether the arena shop offers a hat. The sets the configuration forces onto the arena always
// count; otherwise only a `Vaunty` set reaches the arena shop, for a player who may enter the
// arena and has unlocked it, and only when the arena shop's hat list holds the hat. That list is
// not fetched in this game: the provider yields none, so in practice only the forced sets count.
//
// Main thread only. Keeps no state between calls.

#include <memory>
#include <vector>

#include "runtime/tasks/Fwd.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::Backend::Compliance {
class IFeatureAccessController;
}
namespace Brask::Tezra::Commons::Configuration {
template <class T>
class IConfigurationDataProvider;
}
namespace Brask::Tezra::Competitive {
struct ArenaConfiguration;
}
namespace Brask::Tezra::Costumes {
class CostumeController;
}
namespace Brask::Tezra::Rewards {
class IReward;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}
namespace Brask::Tezra::Saga {
class IFeatureUnlockData;
}
namespace Brask::Tezra::Shop {
struct ShopItem;
}

namespace Brask::Tezra::HatShop::CostumePurchase {

class IHatsInArenaShopProvider {
public:
    virtual ~IHatsInArenaShopProvider() = default;
    virtual Runtime::Task<std::vector<Costumes::CostumePartId>> GetAsync() = 0;
    virtual std::vector<Costumes::CostumePartId> GetCached() = 0;
};

// Keeps no list of the arena shop's hats: both reads yield none.
class HatsInArenaShopProvider final : public IHatsInArenaShopProvider {
public:
    explicit HatsInArenaShopProvider(std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper);

    Runtime::Task<std::vector<Costumes::CostumePartId>> GetAsync() override;
    std::vector<Costumes::CostumePartId> GetCached() override;

    // The hats among the shop items' rewards, each item's reward quantity mapped with the arena
    // shop as its source, in item order.
    std::vector<Costumes::CostumePartId> GetCostumesFromShopItem(const std::vector<Shop::ShopItem>& shopItems);
    // The parts of the costume rewards among them, in order; other rewards are left out.
    static std::vector<Costumes::CostumePartId> FilterCostumeRewards(
        const std::vector<std::shared_ptr<Rewards::IReward>>& rewards);

private:
    std::shared_ptr<Rewards::Mapping::RewardMapper> m_rewardMapper;
};

class IArenaShopLocationHandler {
public:
    virtual ~IArenaShopLocationHandler() = default;
    virtual bool IsCostumePartAvailableOnArena(const Costumes::CostumePartId& partId) = 0;
};

class ArenaShopLocationHandler final : public IArenaShopLocationHandler {
public:
    using ArenaConfigurationProvider =
        Commons::Configuration::IConfigurationDataProvider<Competitive::ArenaConfiguration>;

    // ArgumentNullException for a missing collaborator.
    ArenaShopLocationHandler(std::shared_ptr<Costumes::CostumeController> costumes,
                             std::shared_ptr<ArenaConfigurationProvider> arenaConfiguration,
                             std::shared_ptr<Backend::Compliance::IFeatureAccessController> featureAccess,
                             std::shared_ptr<Saga::IFeatureUnlockData> featureUnlocks,
                             std::shared_ptr<IHatsInArenaShopProvider> hatsInArenaShop);

    bool IsCostumePartAvailableOnArena(const Costumes::CostumePartId& partId) override;

private:
    std::shared_ptr<Costumes::CostumeController> m_costumes;
    std::shared_ptr<ArenaConfigurationProvider> m_arenaConfiguration;
    std::shared_ptr<Backend::Compliance::IFeatureAccessController> m_featureAccess;
    std::shared_ptr<Saga::IFeatureUnlockData> m_featureUnlocks;
    std::shared_ptr<IHatsInArenaShopProvider> m_hatsInArenaShop;
};

// Wires a handler from the service locator: the costume controller, the arena section over the
// game master data, the feature access controller and the saga's feature unlocks.
class ArenaShopLocationHandlerFactory {
public:
    ArenaShopLocationHandlerFactory() = delete;
    // ArgumentNullException when a service is not registered.
    static std::shared_ptr<IArenaShopLocationHandler> Create(std::shared_ptr<IHatsInArenaShopProvider> hatsInArenaShop);
};

}  // namespace Brask::Tezra::HatShop::CostumePurchase
