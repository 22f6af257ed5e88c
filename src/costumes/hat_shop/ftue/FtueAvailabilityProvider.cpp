/*
 * Decides whether the hat-shop tutorial is still due by combining a configuration switch with the
 * player's saved progress. The factory fetches the game data provider, wraps it as a typed
 * configuration source and pairs it with a repository; the provider then queries both on demand
 * and keeps no result.
 */
#include "costumes/hat_shop/ftue/FtueAvailabilityProvider.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "costumes/hat_shop/ftue/HatShopFtueRepository.h"
#include "player/controller/ConfigurationDataProvider.h"
#include "player/controller/IGameDataProvider.h"
#include "player/sections/costumes/config/HatShopConfiguration.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::HatShop::Ftue {

FtueAvailabilityProvider::FtueAvailabilityProvider(std::shared_ptr<Configuration> configuration,
                                                   std::shared_ptr<IHatShopFtueRepository> repository)
    : m_configuration(std::move(configuration)), m_repository(std::move(repository)) {
    // The members are tested, not the parameters, which are empty once moved from.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
    if (!m_repository) throw Runtime::ArgumentNullException("repository");
}

bool FtueAvailabilityProvider::IsAvailable() {
    // Enabled and not yet seen gives true; enabled but already seen gives false.
    return m_configuration->GetConfiguration().FtueEnabled && !m_repository->HasSeenNew();
}

std::shared_ptr<FtueAvailabilityProvider> FtueAvailabilityProviderFactory::Create() {
    std::shared_ptr<::Brask::Tezra::Player::IGameDataProvider> gameData =
        ::ServiceLocator<::Brask::Tezra::Player::IGameDataProvider>::Service();
    // Checked before anything is built, so a missing registration is reported by name.
    if (!gameData)
        throw Runtime::InvalidOperationException(
            "The hat-shop tutorial's availability needs the game data provider, which is not registered.");
    return std::make_shared<FtueAvailabilityProvider>(
        std::make_shared<
            ::Brask::Tezra::Player::ConfigurationDataProvider<::Brask::Tezra::Costumes::HatShopConfiguration>>(
            std::move(gameData)),
        HatShopFtueRepositoryFactory::Create());
}

}  // namespace Brask::Tezra::HatShop::Ftue
