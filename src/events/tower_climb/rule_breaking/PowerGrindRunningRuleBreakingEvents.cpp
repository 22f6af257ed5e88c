/*
 * Reads the running events from the event controller and hands out rule-breaking configurations
 * and a climb's selected bird. Nothing is stored between calls, so each answer reflects the events
 * running at that moment. The static helpers then take the climb's id and the bird ids out of a
 * configuration's loosely typed JSON data, treating missing entries as empty.
 */
#include "events/tower_climb/rule_breaking/PowerGrindRunningRuleBreakingEvents.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "runtime/Exception.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Tezra::PowerGrind {

namespace RunningRuleBreakingModels = GameServer::Common::Models::Events;

PowerGrindRunningRuleBreakingEvents::PowerGrindRunningRuleBreakingEvents(
    std::shared_ptr<Events::EventController> eventController)
    : m_eventController(std::move(eventController)) {
    if (!m_eventController) throw Runtime::ArgumentNullException("eventController");
}

std::vector<std::shared_ptr<const RunningRuleBreakingModels::RuleBreakingEventConfiguration>>
PowerGrindRunningRuleBreakingEvents::RunningRuleBreakingEvents() {
    std::vector<std::shared_ptr<const RunningRuleBreakingModels::RuleBreakingEventConfiguration>> configurations;
    for (const auto& event :
         m_eventController->GetRunningEvents(RunningRuleBreakingModels::EventType::RuleBreakingEvent)) {
        // A null event leaves no entry, unlike an unreadable one, which leaves a null entry.
        if (!event) continue;
        std::shared_ptr<const RunningRuleBreakingModels::RuleBreakingEventConfiguration> configuration;
        // The try block sits inside the loop so that one bad event does not cost the others.
        try {
            // An event that already has the right type gives its configuration directly; only
            // another form is converted first.
            const auto* typed = dynamic_cast<const RunningRuleBreakingModels::TypedEvent<
                RunningRuleBreakingModels::RuleBreakingEventConfiguration>*>(event.get());
            configuration =
                typed ? typed->Configuration()
                      : event->ToEvent<RunningRuleBreakingModels::RuleBreakingEventConfiguration>().Configuration();
        } catch (const std::exception& error) {
            Engine::Debug::LogError("The rule-breaking event " + event->Id().ToString() +
                                    " has a configuration that cannot be read: " + error.what());
        }
        // After a caught error the pointer is still null, and it is added all the same, so callers
        // must test each entry.
        configurations.push_back(std::move(configuration));
    }
    return configurations;
}

std::optional<std::string> PowerGrindRunningRuleBreakingEvents::FindPowerGrindSelectedBird(const std::string& eventId) {
    for (const auto& event : m_eventController->GetRunningEvents(RunningRuleBreakingModels::EventType::PowerGrind)) {
        if (!event || event->Id().ToString() != eventId) continue;
        return m_eventController->GetEventDataComponent<Events::PowerGrindEventData>(*event)->SelectedBird;
    }
    // No running climb has this id.
    return std::nullopt;
}

std::string PowerGrindRuleBreakingData::GetEventId(
    const RunningRuleBreakingModels::RuleBreakingEventConfiguration& config) {
    const auto found = config.RuleBreakingData.find("EventId");
    if (found == config.RuleBreakingData.end()) return {};
    const auto& value = found->second.Get();
    // A string is returned without its JSON quotes; dump would keep them, and the text could then
    // never equal an event id. Other values become their JSON text, so the number 12 gives "12",
    // while a JSON null counts as no id.
    if (value.is_string()) return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

std::vector<std::string> PowerGrindRuleBreakingData::GetRuleBrokenBirdIds(
    const RunningRuleBreakingModels::RuleBreakingEventConfiguration& config) {
    std::vector<std::string> birdIds;
    const auto found = config.RuleBreakingData.find("ShootableFactory");
    if (found == config.RuleBreakingData.end() || !found->second.Get().is_object()) return birdIds;
    // Only the member names matter; their values are ignored.
    for (const auto& [birdId, unused] : found->second.Get().items()) birdIds.push_back(birdId);
    return birdIds;
}

}  // namespace Brask::Tezra::PowerGrind
