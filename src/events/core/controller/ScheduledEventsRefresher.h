#pragma once
// Keeps a score-event run from being played against a stale server list: while such a run loads,
// the game server is asked again when the list is ten or more hours old. Beside it, the look-up of
// a running anniversary event's configuration by the event id's text.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>

#include "game/orchestration/runstates/RunStateServices.h"
#include "player/sections/game/run/EventRunType.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Events {
class TenthAnniversaryEventConfiguration;
}

namespace Brask::Tezra::Events {

class EventController;
class IServerEventProvider;

class IScheduledEventsRefresher {
public:
    virtual ~IScheduledEventsRefresher() = default;
    virtual Runtime::Task<void> TryRefreshEvents(Run::EventRunType eventRunType) = 0;
};

class ScheduledEventsRefresher final : public IScheduledEventsRefresher {
public:
    // ArgumentNullException naming the missing one.
    ScheduledEventsRefresher(std::shared_ptr<EventController> eventController,
                             std::shared_ptr<IServerEventProvider> serverEventProvider);

    Runtime::Task<void> TryRefreshEvents(Run::EventRunType eventRunType) override;

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<IServerEventProvider> m_serverEventProvider;
    int32_t m_refreshThresholdHours = 10;
    std::unordered_set<Run::EventRunType> m_typesToCauseRefresh{Run::EventRunType::ScoreEvent};
};

class TenthAnniversaryEventHelper {
public:
    // The configuration of the running event whose id text (lower case, hyphenated) is exactly
    // `eventId`, when it is an anniversary event; reads the controller the service locator holds.
    static bool TryGetAnniversaryEventConfig(
        const std::string& eventId,
        std::shared_ptr<GameServer::Common::Models::Events::TenthAnniversaryEventConfiguration>& config);
};

// What the run load asks of the live events.
class RunLiveEvents final : public GameStates::IRunLiveEvents {
public:
    explicit RunLiveEvents(std::shared_ptr<IScheduledEventsRefresher> refresher) : m_refresher(std::move(refresher)) {}

    Runtime::Task<void> TryRefreshEvents(Run::EventRunType eventRunType) override;
    std::optional<std::vector<GameServer::Common::Models::Events::RunModifiers::RunModifierType>>
    TenthAnniversaryModifiers(const std::string& eventId) override;
    // The extra-bird challenge is not among the live events built here: no run counts as one.
    bool IsExtraBirdChallengeRunning(Run::EventRunType) override { return false; }

private:
    std::shared_ptr<IScheduledEventsRefresher> m_refresher;
};

}  // namespace Brask::Tezra::Events
