/*
 * Answers whether the data-driven dealer can be used, from one configuration switch and the state
 * of the key store.
 */
#include "tower_of_fortune/data_driven/configuration/TowerDataDrivenConfigurationChecker.h"

#include <utility>

#include "commons/crypto/IAesKeyStore.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"

namespace Brask::Tezra::RezidEdUrereru::Configuration {

TowerDataDrivenConfigurationChecker::TowerDataDrivenConfigurationChecker(
    std::shared_ptr<const RezidEdUrereruConfiguration> configuration,
    std::shared_ptr<::Brask::Frameworks::Security::Cryptography::IAesKeyStore> keyStore)
    : m_configuration(std::move(configuration)), m_keyStore(std::move(keyStore)) {}

bool TowerDataDrivenConfigurationChecker::IsDataDrivenDealerEnabled() {
    // The chain stops at the first false operand, so a null configuration or key store gives false
    // and is not dereferenced.
    return m_configuration && m_configuration->UseDataDrivenCardDealer && m_keyStore &&
           m_keyStore->IsKeyStoreAvailable();
}

}  // namespace Brask::Tezra::RezidEdUrereru::Configuration
