/*
 * Decides whether the arena coin rush is open and keeps the record of its announcement. Nothing is
 * cached: each access check searches the running events again and asks the arena's gate only after
 * an event was found. HasAlreadyShown reads the same two stored fields that Register writes, so
 * Register has to follow a showing for the next check to see it.
 */
#include "events/content/arena/ArenaCoinRush.h"

#include <utility>

#include "commons/system/ServiceLocator.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "player/ports/saga/FeatureGates.h"
#include "server/model/events/EventType.h"

namespace Brask::Tezra::Events::ArenaCoinRush {

ArenaCoinRushAccessProvider::ArenaCoinRushAccessProvider(std::shared_ptr<Saga::IFeatureGateLocator> featureGateLocator,
                                                         std::shared_ptr<EventController> eventFetcher)
    : m_featureGateLocator(std::move(featureGateLocator)), m_eventFetcher(std::move(eventFetcher)) {}

std::shared_ptr<ArenaCoinRushAccessProvider> ArenaCoinRushAccessProvider::FromServiceLocator() {
    return std::make_shared<ArenaCoinRushAccessProvider>(::ServiceLocator<Saga::IFeatureGateLocator>::Service(),
                                                         ::ServiceLocator<EventController>::Service());
}

ArenaCoinRushEventPtr ArenaCoinRushAccessProvider::GetArenaCoinRushEvent() {
    if (!m_eventFetcher) return nullptr;
    for (const auto& event : m_eventFetcher->GetRunningEvents()) {
        // Null entries are skipped, and the first match in the controller's order wins.
        if (event && event->Type == GameServer::Common::Models::Events::EventType::ArenaCoinRush) return event;
    }
    return nullptr;
}

bool ArenaCoinRushAccessProvider::IsAccessible() {
    if (!GetArenaCoinRushEvent() || !m_featureGateLocator) return false;
    auto gate = m_featureGateLocator->GetGate(::Brask::Tezra::FeatureUnlock::FeatureUnlock::Arena);
    return gate && gate->RequestAccess().IsUnlocked;
}

bool ArenaCoinRushAnnouncement::HasAlreadyShown(const GameServer::Common::Models::Events::Event& event,
                                                const ArenaCoinRushEventData& data) {
    // Both bounds are strict: for an event from 10:00 to 12:00 a record at 10:01 counts, one at
    // exactly 10:00 does not.
    return data.LastEventAnnounced == event.Id() && data.LastAnnouncementTimestamp > event.StartDate &&
           data.LastAnnouncementTimestamp < event.EndDate;
}

void ArenaCoinRushAnnouncement::Register(const GameServer::Common::Models::Events::Event& event,
                                         ArenaCoinRushEventData& data, Runtime::DateTime now) {
    // Overwrites the previous record, so the data remembers one announced event at a time.
    data.LastEventAnnounced = event.Id();
    data.LastAnnouncementTimestamp = now;
}

}  // namespace Brask::Tezra::Events::ArenaCoinRush
