/*
 * Keeps the first running tenth-anniversary event found at each completed refresh of the event
 * controller and answers queries from it. Nothing is known until Initialize has subscribed and a
 * refresh has then completed. Activity is judged against the server clock on each call, so a kept
 * event can lapse between refreshes; the id, level count and terrain queries throw from then on.
 */
#include "events/content/AnniversaryEventHelper.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "events/core/controller/EventDataComponents.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Events {

using AnniversaryEventHelperConfiguration = GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration;

AnniversaryEventHelper::AnniversaryEventHelper(std::shared_ptr<EventController> eventFetcher,
                                               std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventFetcher(std::move(eventFetcher)), m_serverTime(std::move(serverTime)) {
    if (!m_eventFetcher) throw Runtime::ArgumentNullException("eventFetcher");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

AnniversaryEventHelper::~AnniversaryEventHelper() = default;

void AnniversaryEventHelper::Initialize() {
    // The handler captures a bare `this`, so it must not fire once the helper is gone; Dispose
    // ends the subscription.
    m_refreshConnection = m_eventFetcher->OnRefreshEventsCompleted().Subscribe([this] { OnEventsRefresh(); });
}

void AnniversaryEventHelper::Dispose() { m_refreshConnection.Disconnect(); }

void AnniversaryEventHelper::OnEventsRefresh() {
    TypedEventList<AnniversaryEventHelperConfiguration> running =
        m_eventFetcher->GetRunningEvents<AnniversaryEventHelperConfiguration>();
    // An empty list clears the kept event, so an ended one is dropped at the next refresh.
    m_event = running.empty() ? nullptr : running.front();
}

std::shared_ptr<AnniversaryEventHelperConfiguration> AnniversaryEventHelper::EventConfiguration() {
    // Needs a kept event but not an active one, so the configuration can still be read after
    // EndDate.
    if (!m_event) throw Runtime::InvalidOperationException("No tenth-anniversary event is known.");
    return m_event->Configuration();
}

bool AnniversaryEventHelper::IsEventActive() {
    if (!m_event) return false;
    const Runtime::DateTime now = m_serverTime->Now();
    // Both ends are inclusive: the event is active at exactly StartDate and at exactly EndDate.
    return m_event->StartDate <= now && m_event->EndDate >= now;
}

void AnniversaryEventHelper::RequireActiveEvent() {
    if (!IsEventActive())
        throw Runtime::InvalidOperationException("Make sure the event is running before calling this!");
}

std::string AnniversaryEventHelper::GetEventId() {
    RequireActiveEvent();
    return m_event->Id().ToString();
}

int32_t AnniversaryEventHelper::GetCompletedLevelsCount() {
    RequireActiveEvent();
    m_eventData = m_eventFetcher->GetEventDataComponent<IGameplayChallengeEventData>(*m_event);
    return m_eventData->ClaimedLevels();
}

std::vector<std::string> AnniversaryEventHelper::GetTerrainIds() {
    RequireActiveEvent();
    std::vector<std::string> terrainIds;
    std::shared_ptr<AnniversaryEventHelperConfiguration> configuration = m_event->Configuration();
    if (!configuration) return terrainIds;
    for (const auto& tile : configuration->TilesOrEmpty()) {
        // Skipped tiles leave no gap, so positions in the result are not tile indexes: tiles with
        // terrains [a, b], none and [c] give a, c.
        if (!tile.RunSettings || tile.RunSettings->PredefinedTerrains.empty()) continue;
        terrainIds.push_back(tile.RunSettings->PredefinedTerrains.front().TerrainId);
    }
    return terrainIds;
}

}  // namespace Brask::Tezra::Events
