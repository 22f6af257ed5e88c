/*
 * Picks one tower id by priority, then loads that tower from the blueprint repository. GetAsync
 * walks the event sources in order and hands the id to the event path, where the configured
 * override can replace it, or falls back to the default path, which ignores the override. Both
 * paths end in GetTowerConfigAsync, so a missing repository or an unknown id fails in the same way
 * for each source. No result is cached between calls.
 */
#include "tower_of_fortune/data_driven/configuration/TowerConfigProvider.h"

#include <optional>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/model/events/IEventConfiguration.h"
#include "server/model/events/LeaderboardEventConfigurations.h"
#include "tower_of_fortune/live_events/LiveEventRunner.h"

namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration {

namespace EventModels = GameServer::Common::Models::Events;

namespace {

Events::LiveEventPtr FirstOrNull(const std::vector<Events::LiveEventPtr>& events) {
    return events.empty() ? nullptr : events.front();
}

template <class T>
std::shared_ptr<T> ConfigurationOf(const Events::LiveEvent& event) {
    // Starts as null and stays so when the event fills in nothing; the result of
    // TryGetConfiguration is not looked at, so callers must test the pointer.
    std::shared_ptr<T> configuration;
    event.TryGetConfiguration(event, configuration);
    return configuration;
}

}  // namespace

TowerConfigProvider::TowerConfigProvider(std::shared_ptr<BlueprintClientsProvider> blueprintClients,
                                         std::shared_ptr<Events::IEventFetcher> eventFetcher,
                                         std::shared_ptr<ConfigurationProvider> configurationProvider,
                                         std::shared_ptr<LiveEvents::LiveEventRunner> liveEventRunner)
    : m_blueprintClients(std::move(blueprintClients)),
      m_eventFetcher(std::move(eventFetcher)),
      m_configurationProvider(std::move(configurationProvider)),
      m_liveEventRunner(std::move(liveEventRunner)) {}

Runtime::Task<std::shared_ptr<TowerConfig>> TowerConfigProvider::GetAsync() {
    // Each awaited task is held in a local first: no temporary lives across a suspension.
    Runtime::Task<std::shared_ptr<TowerConfig>> tower;
    std::optional<std::string> liveEventTowerId;
    // The order of the branches is the priority: a later source is not even queried once an
    // earlier one has matched. The runner is the one collaborator that may be null here; its
    // branch is then skipped.
    if (Events::LiveEventPtr towerMania = GetTowerManiaEvent()) {
        auto configuration = ConfigurationOf<EventModels::TowerManiaEventConfiguration>(*towerMania);
        // An event without a configuration still takes the event path with an empty id, so the
        // override can apply; it does not fall through to the next source.
        tower = GetEventTowerConfigAsync(configuration ? configuration->TOFDataDrivenConfigId : std::string());
    } else if (m_liveEventRunner && m_liveEventRunner->TryGetDataDrivenConfigId(liveEventTowerId)) {
        tower = GetEventTowerConfigAsync(liveEventTowerId.value_or(std::string()));
    } else if (Events::LiveEventPtr costumeEvent = GetTOFCostumeEvent()) {
        auto configuration = ConfigurationOf<EventModels::ITOFCostumeEventConfiguration>(*costumeEvent);
        tower = GetEventTowerConfigAsync(configuration ? configuration->TOFDataDrivenConfigId() : std::string());
    } else {
        tower = GetDefaultTowerConfigAsync();
    }
    std::shared_ptr<TowerConfig> found = co_await tower;
    co_return found;
}

Runtime::Task<std::shared_ptr<TowerConfig>> TowerConfigProvider::GetDefaultTowerConfigAsync() {
    return GetTowerConfigAsync(m_configurationProvider->GetConfiguration().DataDrivenDefaultTowerId);
}

// With the override "x" and the event id "y" the tower "x" is read; with an empty override, "y"
// is.
Runtime::Task<std::shared_ptr<TowerConfig>> TowerConfigProvider::GetEventTowerConfigAsync(std::string eventTowerId) {
    std::string overrideId = m_configurationProvider->GetConfiguration().DataDrivenEventTowerIdOverride;
    return GetTowerConfigAsync(overrideId.empty() ? std::move(eventTowerId) : std::move(overrideId));
}

// The id is taken by value because the coroutine still needs it for the error text after the
// await, when the caller's own string may be gone.
Runtime::Task<std::shared_ptr<TowerConfig>> TowerConfigProvider::GetTowerConfigAsync(std::string towerId) {
    std::shared_ptr<Online::IBlueprintClients> clients = m_blueprintClients->GetClient();
    std::shared_ptr<Online::EncryptedRezidEdUrereruBlueprintRepository> repository =
        clients ? clients->EncryptedRezidEdUrereru() : nullptr;
    if (!repository) throw Runtime::InvalidOperationException("The tower blueprints are not available");
    Runtime::Task<std::shared_ptr<TowerConfig>> reading = repository->GetAsync(TowerConfigId(towerId));
    std::shared_ptr<TowerConfig> tower = co_await reading;
    if (!tower) throw Runtime::Exception("Tower config with id " + towerId + " not found in blueprints");
    co_return tower;
}

Events::LiveEventPtr TowerConfigProvider::GetTowerManiaEvent() {
    return FirstOrNull(m_eventFetcher->GetRunningEvents<EventModels::TowerManiaEventConfiguration>());
}

Events::LiveEventPtr TowerConfigProvider::GetTOFCostumeEvent() {
    return FirstOrNull(m_eventFetcher->GetRunningEvents<EventModels::ITOFCostumeEventConfiguration>());
}

}  // namespace Brask::Tezra::RezidEdUrereru::Cards::DataDrivenCardDealer::Configuration
