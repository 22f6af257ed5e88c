#pragma once
// Keeps one score tracker per running event with a local leaderboard. Initialize waits for the
// first player-data merge on the bus, then rebuilds at every completed event refresh: trackers of
// disabled events stop counting and go, running events without a tracker get one (a mini-meta
// event's submits only while the player's flock power reaches the event's minimum).
//
// A refresh raises InvalidCastException when a leaderboard event's data component is not
// leaderboard data. Main thread only.

#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "runtime/Event.h"
#include "runtime/Guid.h"

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}

namespace Brask::Tezra::Events {
class EventController;
}

namespace Brask::Tezra::Events::Leaderboards {

class EventLeaderboardTracker;
class IEventLeaderboardService;

class EventLeaderboardsController {
public:
    EventLeaderboardsController(std::shared_ptr<EventController> eventController,
                                std::shared_ptr<GameStates::IEventManager> eventManager,
                                std::shared_ptr<IEventLeaderboardService> leaderboardService,
                                std::shared_ptr<Commons::ServerTime::IServerTime> serverTime);
    ~EventLeaderboardsController();
    EventLeaderboardsController(const EventLeaderboardsController&) = delete;
    EventLeaderboardsController& operator=(const EventLeaderboardsController&) = delete;

    // Once; a second call does nothing.
    void Initialize();
    // False (and `tracker` null) when the event has no tracker.
    bool TryGetTrackerForEvent(const Runtime::Guid& eventId, std::shared_ptr<EventLeaderboardTracker>& tracker) const;

private:
    void OnPlayerDataMerged();
    void OnRefreshEventsCompleted();

    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<GameStates::IEventManager> m_eventManager;
    std::shared_ptr<IEventLeaderboardService> m_leaderboardService;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::unordered_map<Runtime::Guid, std::shared_ptr<EventLeaderboardTracker>> m_leaderboards;
    std::optional<GameStates::EventHandlerKey> m_mergeKey;
    std::optional<Runtime::Connection> m_refreshConnection;
};

}  // namespace Brask::Tezra::Events::Leaderboards
