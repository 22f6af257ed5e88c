/*
 * Looks up a running golden pig event by its id text and reads its header key or paid entry price.
 * Both queries search the controller's current events first, and an empty optional means that no
 * event matched.
 */
#include "events/golden_pig/GoldenPigEvents.h"

#include <utility>

#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/core/gameplay/GoldenPigEntry.h"
#include "runtime/Exception.h"
#include "server/model/events/GameplayEventConfigurations.h"

namespace Brask::Tezra::Events {

namespace {

// Skips null entries and returns the first match, or null.
GoldenPig::GoldenPigEventPtr FindRunning(EventController& events, const std::string& eventId) {
    for (const auto& event :
         events.GetRunningEvents<GameServer::Common::Models::Events::GameplayGoldenPigEventConfiguration>()) {
        if (event && event->Id().ToString() == eventId) return event;
    }
    return nullptr;
}

}  // namespace

RunningGoldenPigEvents::RunningGoldenPigEvents(std::shared_ptr<EventController> events) : m_events(std::move(events)) {
    // Checks the member, because the parameter has already been moved from.
    if (!m_events) throw Runtime::ArgumentNullException("events");
}

std::optional<std::string> RunningGoldenPigEvents::HeaderLocalizationKey(const std::string& eventId) const {
    auto event = FindRunning(*m_events, eventId);
    if (!event) return std::nullopt;
    auto configuration = event->Configuration();
    // A running event without a configuration gives an empty string, not an empty optional.
    return configuration ? configuration->HeaderLocalizationKey() : std::string();
}

std::optional<int32_t> RunningGoldenPigEvents::PriceEntryPaid(const std::string& eventId) const {
    auto event = FindRunning(*m_events, eventId);
    if (!event) return std::nullopt;
    auto data = m_events->GetEventDataComponent<GoldenPigChallengeEventData>(*event);
    // Without saved challenge data the price is 0, which still tells the caller that the event
    // runs.
    return data ? data->PriceEntryPaid : 0;
}

}  // namespace Brask::Tezra::Events
