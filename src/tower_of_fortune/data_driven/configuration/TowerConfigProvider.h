#pragma once
// Which data-driven tower applies now: a running Divav Evidi event's tower, else the tower a
// running tower live event names, else a running Tower of Fortune costume event's tower, else the
// configuration's default tower. A non-empty DataDrivenEventTowerIdOverride replaces the id of
// every event tower, never the default one. The tower is read from the gateway's encrypted tower
// blueprints at every call; the provider keeps nothing.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "player/sections/tower_of_fortune/config/RezidEdUrereruConfiguration.h"
#include "rewards/ports/events/EventServices.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"

namespace Brask::Tezra::Online {
class IBlueprintClients;
}
namespace Brask::Tezra::RezidEdUrereru::LiveEvents {
class LiveEventRunner;
}

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration {

class ITowerConfigProvider {
public:
    virtual ~ITowerConfigProvider() = default;
    // The tower that applies now; fails as GetTowerConfigAsync does.
    virtual Runtime::Task<std::shared_ptr<TowerConfig>> GetAsync() = 0;
};

class TowerConfigProvider final : public ITowerConfigProvider {
public:
    using BlueprintClientsProvider = Online::IApiGatewayClientProvider<Online::IBlueprintClients>;
    using ConfigurationProvider =
        Brask::Tezra::Commons::Configuration::IConfigurationDataProvider<RezidEdUrereruConfiguration>;
    using Interfaces = std::tuple<ITowerConfigProvider>;
    using Dependencies =
        std::tuple<std::shared_ptr<BlueprintClientsProvider>, std::shared_ptr<Events::IEventFetcher>,
                   std::shared_ptr<ConfigurationProvider>, std::shared_ptr<LiveEvents::LiveEventRunner>>;

    TowerConfigProvider(std::shared_ptr<BlueprintClientsProvider> blueprintClients,
                        std::shared_ptr<Events::IEventFetcher> eventFetcher,
                        std::shared_ptr<ConfigurationProvider> configurationProvider,
                        std::shared_ptr<LiveEvents::LiveEventRunner> liveEventRunner);

    Runtime::Task<std::shared_ptr<TowerConfig>> GetAsync() override;

    // The tower DataDrivenDefaultTowerId names.
    Runtime::Task<std::shared_ptr<TowerConfig>> GetDefaultTowerConfigAsync();
    // The override tower when DataDrivenEventTowerIdOverride is set, else the tower of that id.
    Runtime::Task<std::shared_ptr<TowerConfig>> GetEventTowerConfigAsync(std::string eventTowerId);
    // The blueprint of that id; Exception "Tower config with id <id> not found in blueprints"
    // when there is none. The repository's errors pass through.
    Runtime::Task<std::shared_ptr<TowerConfig>> GetTowerConfigAsync(std::string towerId);
    // The first running event of that kind, or null.
    Events::LiveEventPtr GetTowerManiaEvent();
    Events::LiveEventPtr GetTOFCostumeEvent();

private:
    std::shared_ptr<BlueprintClientsProvider> m_blueprintClients;
    std::shared_ptr<Events::IEventFetcher> m_eventFetcher;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
    std::shared_ptr<LiveEvents::LiveEventRunner> m_liveEventRunner;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration
