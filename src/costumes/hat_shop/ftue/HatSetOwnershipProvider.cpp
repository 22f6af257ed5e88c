/*
 * Answers whether the player owns the one hat that the tutorial focuses on. The configuration
 * names the hat by set and bird, and the inventory is asked about that part. The factory resolves
 * both sources from the service locator and returns the provider behind its interface.
 */
#include "costumes/hat_shop/ftue/HatSetOwnershipProvider.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/flock/config/CostumeConfiguration.h"
#include "rewards/ports/costumes/CostumeServices.h"
#include "runtime/Exception.h"
#include "ui/ports/costumes/CostumePartId.h"

namespace Brask::Tezra::HatShop::Ftue {

HatSetOwnershipProvider::HatSetOwnershipProvider(
    std::shared_ptr<Configuration> configuration,
    std::shared_ptr<::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController> inventory)
    : m_configuration(std::move(configuration)), m_inventory(std::move(inventory)) {
    // Both checks run in the constructor, so IsOwned can use the members without testing them
    // again.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_inventory) throw Runtime::ArgumentNullException("inventory");
}

bool HatSetOwnershipProvider::IsOwned() {
    // The set id and the bird id come from one local copy, so both halves of the part id belong to
    // the same read of the configuration.
    const ::Brask::Tezra::Flock::CostumeConfiguration configuration = m_configuration->GetConfiguration();
    return m_inventory->IsPartOwned(::Brask::Tezra::Costumes::CostumePartId(configuration.HatShopFtueFocusedHatSetId,
                                                                            configuration.HatShopFtueFocusedHatBirdId));
}

// Game data is looked up first, so when both services are missing the exception names game data.
std::shared_ptr<IFtueHatSetOwnershipProvider> FtueHatSetOwnershipProviderFactory::Create() {
    std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> gameData =
        ::ServiceLocator<::Brask::Tezra::Player::IGameDataProvider>::Service();
    if (!gameData)
        throw Runtime::InvalidOperationException(
            "The focused hat's ownership needs the game data provider, which is not registered.");
    std::shared_ptr<::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController> inventory =
        ::ServiceLocator<::Brask::Tezra::Costumes::IReadOnlyCostumeInventoryController>::Service();
    // Throwing here names the missing service; otherwise the constructor would raise a plain
    // ArgumentNullException.
    if (!inventory)
        throw Runtime::InvalidOperationException(
            "The focused hat's ownership needs the costume inventory, which is not registered.");
    return std::make_shared<HatSetOwnershipProvider>(
        std::make_shared<
            ::Brask::Tezra::Player::ConfigurationDataProvider<::Brask::Tezra::Flock::CostumeConfiguration>>(
            std::move(gameData)),
        std::move(inventory));
}

}  // namespace Brask::Tezra::HatShop::Ftue
