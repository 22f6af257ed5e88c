/*
 * Adapts the season pass's initializer, configuration, seasons and downloaders to the small
 * interfaces through which the refresh and the launch reach them. Calls pass straight through, and
 * the only work done here is turning seasons into asset pairs. The constructors reject null
 * dependencies, so the methods use them unchecked.
 */
#include "season_pass/core/SeasonPassInitializerPorts.h"

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::SeasonPass::Client::Initializers {

SeasonPassRefreshConfiguration::SeasonPassRefreshConfiguration(
    std::shared_ptr<SeasonPassConfigurationProvider> configuration)
    : m_configuration(std::move(configuration)) {
    // Tests the member because the parameter is already empty after the move; the other
    // constructors here do the same.
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

bool SeasonPassRefreshConfiguration::IsEnabled() { return m_configuration->GetConfiguration().IsEnabled; }

bool SeasonPassRefreshConfiguration::ShouldRefreshBlueprints() {
    return m_configuration->GetConfiguration().ShouldRefreshBlueprints;
}

SeasonPassRefreshCheck::SeasonPassRefreshCheck(std::shared_ptr<SeasonPassInitializer> initializer,
                                               std::shared_ptr<SeasonPassConfigurationProvider> configuration)
    : m_initializer(std::move(initializer)), m_configuration(std::move(configuration)) {
    if (!m_initializer) throw Runtime::ArgumentNullException("initializer");
    if (!m_configuration) throw Runtime::ArgumentNullException("configuration");
}

// The answer depends on which initializer was injected, as the time of the last sync lives in that
// instance.
bool SeasonPassRefreshCheck::ShouldRefreshSeasonPass() {
    return m_initializer->ShouldRefreshSeasonPass(m_configuration->GetConfiguration());
}

LaunchSeasonPass::LaunchSeasonPass(std::shared_ptr<SeasonPassInitializer> initializer,
                                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                                   std::shared_ptr<Assets::AssetDownloaderFactory> downloaders)
    : m_initializer(std::move(initializer)), m_seasons(std::move(seasons)), m_downloaders(std::move(downloaders)) {
    if (!m_initializer) throw Runtime::ArgumentNullException("initializer");
    if (!m_seasons) throw Runtime::ArgumentNullException("seasons");
    if (!m_downloaders) throw Runtime::ArgumentNullException("downloaders");
}

// Returns the initializer's own task, so its failure or cancellation reaches the caller unchanged.
Runtime::Task<void> LaunchSeasonPass::InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                                Runtime::CancellationToken cancellationToken) {
    return m_initializer->InitializeSeasonPassAsync(std::move(configuration), cancellationToken);
}

// Null seasons are skipped, so the result can be shorter than the provider's list. Repeated assets
// stay in, and a season without a sparkle pack still yields an entry, with an empty SparkleId.
std::vector<SeasonAssets> LaunchSeasonPass::GetAllSeasonAssets() {
    std::vector<SeasonAssets> assets;
    for (const auto& season : m_seasons->GetAll())
        if (season) assets.push_back(SeasonAssets{season->SkinAsset, season->SparkleId});
    return assets;
}

Runtime::Task<void> LaunchSeasonPass::DownloadSeasonAssetAsync(std::string skinAsset) {
    return m_downloaders->Create()->DownloadAsync(std::move(skinAsset));
}

}  // namespace Brask::Tezra::SeasonPass::Client::Initializers
