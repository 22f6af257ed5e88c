/*
 * Gathers the run's statistics from the game model into one action event for the event bus, and
 * reports live events as started and ended through a separate analytics service. Both SendEvent
 * forms meet in the longer one, which adds the costume event's id and, for some collects, the
 * encoded configuration. Starting a live event also stores it in a list, which the ended reports
 * walk later, so the start calls have to come first. The ended reports carry the time at which the
 * tracker was constructed.
 */
#include "tower_of_fortune/glue/analytics/AnalyticsTracker.h"

#include <utility>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/DateTimeProvider.h"
#include "commons/system/ServiceLocator.h"
#include "game/orchestration/events/EventManager.h"
#include "runtime/Enum.h"
#include "runtime/Exception.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Base64.h"
#include "runtime/text/Format.h"
#include "server/model/events/IEventConfiguration.h"
#include "tower_of_fortune/events/TowerOfFortuneEvents.h"
#include "tower_of_fortune/model/RezidEdUrereruGameModel.h"
#include "tower_of_fortune/model/RezidEdUrereruStats.h"

namespace Brask::Tezra::RezidEdUrereru::Analytics {

namespace EventsNs = ::Brask::Tezra::Events;
namespace EventModels = GameServer::Common::Models::Events;

// The event manager and the analytics service are looked up once, here. The event controller is
// looked up again at each query, so the lambda holds no reference to it and sees whichever one is
// registered at that moment.
AnalyticsTracker::Services AnalyticsTracker::Services::FromServiceLocator() {
    Services services;
    services.Events = GameStates::EventManager::Instance();
    services.LiveEventAnalytics = ::ServiceLocator<EventsNs::ILiveEventAnalytics>::Service();
    services.GetEventByType = [](EventType type) -> EventsNs::LiveEventPtr {
        std::shared_ptr<EventsNs::IEventController> events = ::ServiceLocator<EventsNs::IEventController>::Service();
        if (!events) return nullptr;
        // If several events of the type are running, the first in the controller's order is taken.
        for (const EventsNs::LiveEventPtr& event : events->GetRunningEvents<EventModels::IEventConfiguration>())
            if (event->Type == type) return event;
        return nullptr;
    };
    return services;
}

AnalyticsTracker::AnalyticsTracker(std::shared_ptr<IRezidEdUrereruGameModel> model, RezidEdUrereruConfiguration config,
                                   ::Brask::Tezra::Configuration::TweakDataConfiguration tweakDataConfiguration,
                                   Services services)
    : m_model(std::move(model)),
      m_config(std::move(config)),
      m_tweakDataConfiguration(std::move(tweakDataConfiguration)),
      m_services(std::move(services)),
      m_startTime(::Brask::Commons::System::DateTimeProvider::UtcNow()) {
    // Tests the member because the parameter has already been moved from and would be null even
    // for a valid model.
    if (!m_model) throw Runtime::ArgumentNullException("model");
}

void AnalyticsTracker::SendEvent(const std::string& action, const EventsNs::LiveEventPtr& runningCostumeEvent) {
    SendEvent(action, m_model->FloorNumber(), m_model->Stats().GemsSpent, runningCostumeEvent);
}

// The floor and the gems spent come from the caller; the other statistics are read from the model
// at the time of the call, so send before the model is reset or advanced.
void AnalyticsTracker::SendEvent(const std::string& action, int32_t floorNumber, int32_t gemsSpent,
                                 const EventsNs::LiveEventPtr& runningCostumeEvent) {
    const RezidEdUrereruStats& stats = m_model->Stats();
    std::string data;
    // The limit is inclusive: with a minimum of 20, a collect while the model is on floor 20
    // carries the configuration and one on floor 19 does not.
    if (action == "collect" && m_model->FloorNumber() >= m_tweakDataConfiguration.MinToFFloorToSendConfig)
        data = SerializeConfig();
    if (!m_services.Events) return;
    // The arguments follow the constructor's order, with spells and food ahead of the floor. The
    // counters are all int32_t, so two swapped ones would still compile and report wrong figures.
    m_services.Events->Send(TowerOfFortune::RezidEdUrereruActionEventArgs(
        action, stats.GemsGained, stats.FeathersGained, stats.HatsGained, stats.SpellsGained, stats.FoodGained,
        floorNumber, stats.PigsEncountered, gemsSpent, stats.BlackPearlsGained, stats.FreeBirdTokensGained,
        stats.TOFExpressTicketsGained, stats.PigDetectorChargedGained, stats.EventCurrencyGained,
        stats.JackpotEggShardsGained, GetCostumeEventIdForAnalytics(runningCostumeEvent), std::move(data),
        m_model->InitialSeed()));
}

std::string AnalyticsTracker::GetCostumeEventIdForAnalytics(const EventsNs::LiveEventPtr& runningCostumeEvent) {
    if (!runningCostumeEvent) return std::string();
    // An event without a costume configuration still gets an id: the hat set part is empty and the
    // result starts with the underscore.
    auto configuration = runningCostumeEvent->ToEvent<EventModels::ICostumeEventConfiguration>().Configuration();
    const std::string hatSetId = configuration ? configuration->HatSetId() : std::string();
    return Runtime::Format("{0}_{1}", hatSetId, runningCostumeEvent->Id().ToString());
}

std::string AnalyticsTracker::SerializeConfig() const { return Runtime::ToBase64(Runtime::Json::Serialize(m_config)); }

// The event is remembered even when there is no analytics service. Calling this twice for the same
// running event stores it twice, which later gives two ended reports.
void AnalyticsTracker::SendLiveEventStarted(EventType eventType) {
    EventsNs::LiveEventPtr event = m_services.GetEventByType ? m_services.GetEventByType(eventType) : nullptr;
    if (!event) return;
    m_activeLiveEvents.push_back(event);
    if (m_services.LiveEventAnalytics)
        m_services.LiveEventAnalytics->SendEvent(EventsNs::LiveEventAction::Start, Runtime::EnumToString(event->Type),
                                                 event->Id().ToString(), Runtime::DateTime());
}

// Type and id are read from the stored pointers, so an event that has stopped running in the
// meantime is still reported. As the list is not cleared, a second call sends the same reports
// again.
void AnalyticsTracker::SendLiveEventsEnded() {
    if (!m_services.LiveEventAnalytics) return;
    for (const EventsNs::LiveEventPtr& event : m_activeLiveEvents)
        m_services.LiveEventAnalytics->SendEvent(EventsNs::LiveEventAction::End, Runtime::EnumToString(event->Type),
                                                 event->Id().ToString(), m_startTime);
}

}  // namespace Brask::Tezra::RezidEdUrereru::Analytics
