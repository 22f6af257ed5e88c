#pragma once
// Which items the hat-coin shop offers: each hat the player lacks (of a bird the player has,
// when the configuration asks so), and for each owned hat exactly its next evolution tier. An
// item bought up to its cap, and any other reward, is hidden. The shop shows nothing else than
// Available and Hidden.
//
// Main thread only.

#include <memory>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/costumes/config/CostumeChestConfiguration.h"
#include "store/shop/ShopProductAvailability.h"

namespace Brask::Tezra::Costumes {
class IReadOnlyCostumeInventoryController;
class IEvolutionController;
}  // namespace Brask::Tezra::Costumes
namespace Brask::Tezra::Player {
class IGameCardAvailabilityEvaluator;
}
namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::CostumeChest {

using CostumeChestConfigurationProvider =
    Commons::Configuration::IConfigurationDataProvider<Costumes::CostumeChestConfiguration>;

struct CostumeChestProductAvailabilityServices {
    std::shared_ptr<CostumeChestConfigurationProvider> Configuration;
    std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
    std::shared_ptr<Costumes::IReadOnlyCostumeInventoryController> Costumes;
    std::shared_ptr<Costumes::IEvolutionController> Evolutions;
    std::shared_ptr<Player::IGameCardAvailabilityEvaluator> Cards;
};

class CostumeChestProductAvailabilityEvaluator final : public Shop::IShopProductAvailabilityEvaluator {
public:
    static constexpr const char* ProfilingLabel = "CostumeChestProductAvailabilityEvaluator.Evaluate";

    // ArgumentNullException for a missing service.
    explicit CostumeChestProductAvailabilityEvaluator(CostumeChestProductAvailabilityServices services);

    // ArgumentOutOfRangeException for an owned evolution tier that is no tier.
    Shop::ShopProductAvailability Evaluate(const Shop::ShopItem& shopItem) override;

private:
    CostumeChestProductAvailabilityServices m_services;
};

class CostumeChestProductAvailabilityEvaluatorFactory final : public Shop::IShopProductAvailabilityEvaluatorFactory {
public:
    // The services of the service locator, read at each creation (the configuration over the
    // game data provider).
    CostumeChestProductAvailabilityEvaluatorFactory() = default;
    explicit CostumeChestProductAvailabilityEvaluatorFactory(CostumeChestProductAvailabilityServices services)
        : m_services(std::move(services)), m_fixed(true) {}

    // InvalidOperationException naming the first service the locator does not hold.
    std::shared_ptr<Shop::IShopProductAvailabilityEvaluator> CreateEvaluator(const Shop::ShopItem& shopItem) override;

private:
    CostumeChestProductAvailabilityServices m_services;
    bool m_fixed = false;
};

}  // namespace Brask::Tezra::CostumeChest
