/*
 * Copies the store product id out of the current configuration, and rejects a null provider at
 * construction so that Get can use it unchecked.
 */
#include "season_pass/core/SeasonPassProductIdProvider.h"

#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Configuration {

SeasonPassProductIdProvider::SeasonPassProductIdProvider(std::shared_ptr<ConfigurationProvider> configuration)
    : m_configuration(std::move(configuration)) {
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

std::string SeasonPassProductIdProvider::Get() { return m_configuration->GetConfiguration().IapProductId; }

}  // namespace Brask::Tezra::SeasonPass::Configuration
