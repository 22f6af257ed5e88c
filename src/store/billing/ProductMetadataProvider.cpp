/*
 * Finds a product's metadata by a linear, case-sensitive scan of the shop filters in the tuning,
 * which is read anew from the provider at each call, so nothing is cached between lookups.
 */
#include "store/billing/ProductMetadataProvider.h"

#include <utility>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"

namespace Code::System::Payment {

ProductMetadataProvider::ProductMetadataProvider(std::shared_ptr<TweakDataProvider> configProvider)
    : m_configProvider(std::move(configProvider)) {
    if (!m_configProvider) throw ::Runtime::ArgumentNullException("configProvider");
}

std::optional<::Brask::Tezra::Configuration::ProductMetaData> ProductMetadataProvider::Get(
    const std::string& productId) {
    // A local copy, so the records looped over stay put until the match has been copied out.
    const auto tweakData = m_configProvider->GetConfiguration();
    for (const auto& filter : tweakData.ShopProductFilters)
        for (const auto& metaData : filter.ProductMetaDatas)
            if (metaData.Id == productId) return metaData;
    return std::nullopt;
}

}  // namespace Code::System::Payment
