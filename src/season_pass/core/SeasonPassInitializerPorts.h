#pragma once
// The season pass's initializer as the online-state refresh and the launch ask for it: the
// refresh's configuration switches and due check (backend/ports/season_pass/SeasonPassRefresh.h)
// and the launch's set-up (standins/LaunchSeasonPass.h). Each holds an initializer of its own;
// the configuration is read anew at every call.
//
// Main thread only.

#include <memory>
#include <tuple>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "season_pass/core/SeasonPassInitializer.h"
#include "season_pass/standins/LaunchSeasonPass.h"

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

// The season assets are not known yet: none are listed and nothing is downloaded.
class LaunchSeasonPass final : public ILaunchSeasonPass {
public:
    using Interfaces = std::tuple<ILaunchSeasonPass>;
    using Dependencies = std::tuple<std::shared_ptr<SeasonPassInitializer>>;

    explicit LaunchSeasonPass(std::shared_ptr<SeasonPassInitializer> initializer);

    Runtime::Task<void> InitializeSeasonPassAsync(SeasonPassConfiguration configuration,
                                                  Runtime::CancellationToken cancellationToken) override;
    std::vector<SeasonAssets> GetAllSeasonAssets() override { return {}; }
    Runtime::Task<void> DownloadSeasonAssetAsync(std::string skinAsset) override;

private:
    std::shared_ptr<SeasonPassInitializer> m_initializer;
};

}  // namespace Brask::Tezra::SeasonPass::Client::Initializers
