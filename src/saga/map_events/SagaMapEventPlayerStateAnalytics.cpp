/*
 * Fills two player-state fields by walking the hub's active events twice, once for each field.
 * Both walks cover active events alone, so an enabled but idle event adds nothing to either.
 */
#include "saga/map_events/SagaMapEventPlayerStateAnalytics.h"

#include <string>
#include <utility>

#include "runtime/Exception.h"
#include "saga/map_events/SagaMapEventController.h"

namespace Brask::Tezra::Saga {

namespace {

// Turns a refused Add into an exception. The fields added before the refused key stay in the data.
void AddNew(Analytics::AnalyticsFields& data, const std::string& key, std::string value) {
    if (!data.Add(key, std::move(value))) {
        throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + key, "key");
    }
}

}  // namespace

SagaMapEventPlayerStateAnalytics::SagaMapEventPlayerStateAnalytics(
    std::shared_ptr<SagaMapEventController> sagaMapEventController)
    : m_sagaMapEventController(std::move(sagaMapEventController)) {}

void SagaMapEventPlayerStateAnalytics::AddFields(Analytics::AnalyticsFields& data) {
    std::string active;
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_sagaMapEventController->GetActiveEvents()) {
        std::string text = sagaEvent->GetActiveEventStateAnalytics();
        if (text.empty()) continue;
        // The separator goes in front of a text only when one is already there: the texts "A", ""
        // and "B" give "A;B".
        if (!active.empty()) active += ";";
        active += text;
    }
    AddNew(data, ActiveMapEventsKey, std::move(active));

    std::string relevant;
    for (const std::shared_ptr<ISagaMapEvent>& sagaEvent : m_sagaMapEventController->GetActiveEvents()) {
        std::string text = sagaEvent->GetRelevantEventStateAnalytics();
        if (text.empty()) continue;
        if (!relevant.empty()) relevant += ";";
        relevant += text;
    }
    AddNew(data, MapEventKey, std::move(relevant));
}

}  // namespace Brask::Tezra::Saga
