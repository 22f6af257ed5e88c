#pragma once
// The season pass's initializer as the online-state refresh and the launch ask for it: the
// refresh's configuration switches and due check (backend/ports/season_pass/SeasonPassRefresh.h)
// and the launch's set-up (LaunchSeasonPass.h). Each holds an initializer of its own;
// the configuration is read anew at every call.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "season_pass/assets/SeasonPassAssets.h"
#include "season_pass/core/SeasonPassInitializer.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/core/LaunchSeasonPass.h"

namespace Brask::Tezra::SeasonPass::Client::Initializers {

using SeasonPassConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;

class SeasonPassRefreshConfiguration final : public ISeasonPassRefreshConfiguration {
public:
    using Interfaces = std::tuple<ISeasonPassRefreshConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<SeasonPassConfigurationProvider>>;

    explicit SeasonPassRefreshConfiguration(std::shared_ptr<SeasonPassConfigurationProvider> configuration);

    bool IsEnabled() override;
    bool ShouldRefreshBlueprints() override;

private:
    std::shared_ptr<SeasonPassConfigurationProvider> m_configuration;
};

class SeasonPassRefreshCheck final : public ISeasonPassInitializer {
public:
    using Interfaces = std::tuple<ISeasonPassInitializer>;
    using Dependencies =
        std::tuple<std::shared_ptr<SeasonPassInitializer>, std::shared_ptr<SeasonPassConfigurationProvider>>;

    SeasonPassRefreshCheck(std::shared_ptr<SeasonPassInitializer> initializer,
                           std::shared_ptr<SeasonPassConfigurationProvider> configuration);

    bool ShouldRefreshSeasonPass() override;

private:
    std::shared_ptr<SeasonPassInitializer> m_initializer;
    std::shared_ptr<SeasonPassConfigurationProvider> m_configuration;
};

// The season assets are every known season's skin and sparkle pack, in the provider's order; a
// skin is downloaded through a downloader the factory makes for that download.
class LaunchSeasonPass final : public ILaunchSeasonPass {
public:
    using Interfaces = std::tuple<ILaunchSeasonPass>;
    using Dependencies =
        std::tuple<std::shared_ptr<SeasonPassInitializer>, std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Assets::AssetDownloaderFactory>>;

    LaunchSeasonPass(std::shared_ptr<SeasonPassInitializer> initializer,
                     std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasons,
                     std::shared_ptr<Assets::AssetDownloaderFactory> downloaders);

    Runtime::Task<void> InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                  Runtime::CancellationToken cancellationToken) override;
    std::vector<SeasonAssets> GetAllSeasonAssets() override;
    Runtime::Task<void> DownloadSeasonAssetAsync(std::string skinAsset) override;

private:
    std::shared_ptr<SeasonPassInitializer> m_initializer;
    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> m_seasons;
    std::shared_ptr<Assets::AssetDownloaderFactory> m_downloaders;
};

}  // namespace Brask::Tezra::SeasonPass::Client::Initializers
