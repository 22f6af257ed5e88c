/*
 * Matches the set of score trackers to the event controller's lists each time an event refresh
 * completes. Control arrives in two stages: a merge announcement on the bus leads to the
 * subscription, and each later refresh then removes and adds trackers in a map keyed by event id.
 * Existing trackers are left in place because they hold counts that are saved nowhere else. Other
 * code gets at them through TryGetTrackerForEvent, which shares ownership.
 */
#include "events/core/leaderboards/EventLeaderboardsController.h"

#include <utility>

#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/core/controller/EventController.h"
#include "events/core/leaderboards/EventLeaderboardService.h"
#include "events/core/leaderboards/EventLeaderboardTracker.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "player/storage/PlayerDataMerge.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/leaderboards/LeaderboardHelper.h"

namespace Brask::Tezra::Events::Leaderboards {

namespace Models = GameServer::Common::Models::Events;
using GameServer::Common::Models::Leaderboards::LeaderboardHelper;

namespace {

// Whether the player's flock reaches the mini-meta event's minimum; without calculators it cannot
// be told, so nothing is sent.
bool EventLeaderboardsMeetsFlockPower(int32_t minimumFlockPower) {
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators =
        ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service();
    if (!calculators) {
        Engine::Debug::LogError("No flock power calculators: the mini-meta leaderboard score is not sent.");
        return false;
    }
    // Calculated anew at each submission check, so a flock that has grown since the tracker was
    // made is noticed. Reaching the minimum exactly is enough.
    return calculators->CreateTotalFlockPowerCalculator()->Calculate() >= minimumFlockPower;
}

}  // namespace

EventLeaderboardsController::EventLeaderboardsController(std::shared_ptr<EventController> eventController,
                                                         std::shared_ptr<GameStates::IEventManager> eventManager,
                                                         std::shared_ptr<IEventLeaderboardService> leaderboardService,
                                                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_eventController(std::move(eventController)),
      m_eventManager(std::move(eventManager)),
      m_leaderboardService(std::move(leaderboardService)),
      m_serverTime(std::move(serverTime)) {}

// The merge handler captures a bare this, so it must leave the bus before the controller is gone.
EventLeaderboardsController::~EventLeaderboardsController() {
    if (m_mergeKey && m_eventManager)
        m_eventManager->RemoveHandler<Player::Storage::PlayerDataMergeOccurredEventArgs>(*m_mergeKey);
}

void EventLeaderboardsController::Initialize() {
    if (m_mergeKey || !m_eventManager) return;
    m_mergeKey = m_eventManager->RegisterHandler<Player::Storage::PlayerDataMergeOccurredEventArgs>(
        std::function<void(const Player::Storage::PlayerDataMergeOccurredEventArgs&)>(
            [this](const Player::Storage::PlayerDataMergeOccurredEventArgs&) { OnPlayerDataMerged(); }));
}

void EventLeaderboardsController::OnPlayerDataMerged() {
    // Every merge is announced; the refresh is subscribed at the first.
    if (m_refreshConnection || !m_eventController) return;
    // This only subscribes. Trackers appear at the next completed refresh, not at the merge
    // itself.
    m_refreshConnection =
        m_eventController->OnRefreshEventsCompleted().Subscribe([this] { OnRefreshEventsCompleted(); });
}

// Updates the map step by step instead of clearing it. An event in neither list keeps its tracker,
// and the configuration variable is reused as the output of each lookup.
void EventLeaderboardsController::OnRefreshEventsCompleted() {
    std::optional<Models::LocalLeaderboardConfiguration> configuration;
    for (const SourceEventPtr& event : m_eventController->GetDisabledEvents()) {
        if (!LeaderboardHelper::TryGetLeaderboardConfiguration(*event, configuration)) continue;
        auto found = m_leaderboards.find(event->Id());
        if (found == m_leaderboards.end()) continue;
        // Erasing drops just the map's reference, and a caller of TryGetTrackerForEvent may hold
        // another. Stopping the count explicitly makes it end now in either case.
        found->second->UnregisterEventHandler();
        m_leaderboards.erase(found);
    }

    for (const SourceEventPtr& event : m_eventController->GetRunningEvents()) {
        if (!LeaderboardHelper::TryGetLeaderboardConfiguration(*event, configuration)) continue;
        std::shared_ptr<IEventLeaderboardData> data =
            m_eventController->GetEventDataComponent<IEventLeaderboardData>(*event);
        // A running tracker must not be replaced, because a new one starts from the confirmed
        // score: with 10 confirmed and 14 counted, the 4 points not yet submitted would be lost.
        if (m_leaderboards.contains(event->Id())) continue;
        // The details belong to the data component, which the pointer keeps alive.
        std::shared_ptr<EventLeaderboardDetails> details(data, &data->LeaderboardDetails());
        // No response handler is passed, so the outcomes of these trackers' submissions are not
        // reported to anyone.
        std::shared_ptr<EventLeaderboardTracker> tracker = EventLeaderboardFactory::GetInstance(
            *event, *configuration, std::move(details), m_leaderboardService, m_serverTime, m_eventManager, nullptr);
        // Nothing is stored for such an event, so the factory is asked again and the error logged
        // again at each refresh while it runs.
        if (!tracker) {
            Engine::Debug::LogError("Event " + event->Id().ToString() +
                                    " has a leaderboard of a field no tracker counts; it is not tracked.");
            continue;
        }
        // The tracker has already started, but its checks come from later bus events on this same
        // thread, so the condition is in place before the first of them.
        if (event->Type == Models::EventType::MiniMetaEvent) {
            const int32_t minimum =
                event->ToEvent<Models::MiniMetaEventConfiguration>().Configuration()->MinimumFlockPower;
            // The condition holds back the sending, not the counting. With a minimum of 500, a
            // count of 8 at power 450 is not sent, and the first check at power 500 sends all 8.
            // The minimum is captured by value, so it stays as it was when the tracker was made.
            tracker->SetSendCheck([minimum] { return EventLeaderboardsMeetsFlockPower(minimum); });
        }
        m_leaderboards.emplace(event->Id(), std::move(tracker));
    }
}

// The output is overwritten in both cases, so a pointer left from an earlier call does not survive
// a miss.
bool EventLeaderboardsController::TryGetTrackerForEvent(const Runtime::Guid& eventId,
                                                        std::shared_ptr<EventLeaderboardTracker>& tracker) const {
    auto found = m_leaderboards.find(eventId);
    tracker = found == m_leaderboards.end() ? nullptr : found->second;
    return tracker != nullptr;
}

}  // namespace Brask::Tezra::Events::Leaderboards
