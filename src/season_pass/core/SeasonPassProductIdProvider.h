#pragma once
// The store product id of the premium pass, read from the season pass's configuration anew at
// every call, so a changed configuration shows at once. One instance serves the application.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"

namespace Brask::Tezra::SeasonPass::Configuration {

class SeasonPassProductIdProvider {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<SeasonPassConfiguration>;
    using Dependencies = std::tuple<std::shared_ptr<ConfigurationProvider>>;

    explicit SeasonPassProductIdProvider(std::shared_ptr<ConfigurationProvider> configuration);
    virtual ~SeasonPassProductIdProvider() = default;

    virtual std::string Get();

private:
    std::shared_ptr<ConfigurationProvider> m_configuration;
};

}  // namespace Brask::Tezra::SeasonPass::Configuration
