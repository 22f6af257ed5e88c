#pragma once
// The score trackers of events with a local leaderboard. A tracker counts one quantity from the
// event bus while its counting handler is registered (in every run and screen, not only in the
// event's runs), and after each finished run and each request for the start screen submits the
// count when it beats the last score the server confirmed. The confirmed score lives in the
// event's saved leaderboard details; the running count is not saved.
//
// A tracker registers its counting handler first, then its run-finished and start-screen
// triggers, so the bus adds a run's count before that run's submission check. Destroying a
// tracker removes all three handlers, and a handler that a dispatch under way still calls does
// nothing once the tracker is gone. Counting stops at the first trigger after the event's grace
// period has begun. One submission runs at a time; a trigger during it does nothing.
//
// Made by EventLeaderboardFactory, held by shared pointer (a submission in flight holds it only
// weakly). Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "events/core/leaderboards/EventLeaderboardService.h"
#include "player/sections/events/core/EventDataRecords.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "server/model/events/Event.h"
#include "server/model/events/leaderboards/LocalLeaderboardConfiguration.h"
#include "server/model/events/leaderboards/RankedLeaderboardEntry.h"

class GameStateChangeEventArgs;

namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::GameStates {
struct RunFinishedEventArgs;
}

namespace Brask::Tezra::Events::Leaderboards {

enum class ScoreResponseReason : int32_t { Success = 0, Fail = 1, NotSent = 2 };
TEZRA_ENUM(ScoreResponseReason, Success, Fail, NotSent)

// Called after a submission check with its outcome; the response only with Success.
using ScoreResponseHandler = std::function<void(ScoreResponseReason, const LeaderboardScoreResponsePtr&)>;
// Must hold for a submission.
using TrackerSendCondition = std::function<bool()>;

class EventLeaderboardTracker : public std::enable_shared_from_this<EventLeaderboardTracker> {
public:
    using LeaderboardField = GameServer::Common::Models::Events::LeaderboardField;
    using LocalLeaderboardConfiguration = GameServer::Common::Models::Events::LocalLeaderboardConfiguration;

    virtual ~EventLeaderboardTracker();
    EventLeaderboardTracker(const EventLeaderboardTracker&) = delete;
    EventLeaderboardTracker& operator=(const EventLeaderboardTracker&) = delete;

    // Adds and removes the counting handler; each does nothing when already done.
    void RegisterEventHandler();
    void UnregisterEventHandler();
    bool IsCounting() const noexcept { return m_countingKey.has_value(); }

    // The tracked event's board; null when the service had no answer.
    Runtime::Task<LeaderboardTableResponsePtr> FetchTable();
    // The player's entry on the event's board; fails with InvalidOperationException when the
    // service has no answer or the answer holds no entry.
    Runtime::Task<GameServer::Common::Models::Events::RankedLeaderboardEntry> FetchPlayerEntry(std::string playerId,
                                                                                               Runtime::Guid eventId);
    // The same for the tracked event; `onFinish` gets the entry, or none when there is no answer.
    void FetchPlayerEntry(
        std::string playerId,
        std::function<void(const std::optional<GameServer::Common::Models::Events::RankedLeaderboardEntry>&)> onFinish);

    // Runs the submission check (see above), not awaited by the triggers.
    Runtime::Task<void> CheckAndSendScore();

    const LocalLeaderboardConfiguration& LeaderboardConfiguration() const noexcept { return m_configuration; }
    const TrackerSendCondition& SendCheck() const noexcept { return m_sendCheck; }
    void SetSendCheck(TrackerSendCondition value) { m_sendCheck = std::move(value); }
    int32_t TrackedScore() const noexcept { return m_trackedScore; }
    const GameServer::Common::Models::Events::Event& TrackedEvent() const noexcept { return m_trackedEvent; }

    struct Services {
        std::shared_ptr<IEventLeaderboardService> LeaderboardService;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<GameStates::IEventManager> EventManager;
    };

    // `details` belong to the event's saved data, which the pointer keeps alive. Registers
    // nothing: the factory starts the tracker.
    EventLeaderboardTracker(GameServer::Common::Models::Events::Event trackedEvent,
                            LocalLeaderboardConfiguration configuration,
                            std::shared_ptr<EventLeaderboardDetails> details, Services services,
                            ScoreResponseHandler responseHandler);

protected:
    // Registers the counting handler, then the triggers; called once by the factory.
    void Start();
    void AddToScore(int32_t amount) { m_trackedScore += amount; }
    bool MatchesTrackedId(const std::string& identifier) const {
        return m_configuration.TrackedFieldId.empty() || m_configuration.TrackedFieldId == identifier;
    }

    // Registers the subclass's counting handler on the bus; the key that removes it.
    virtual GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) = 0;
    // Removes a handler of the counted event's type by its key (usable from the base's destructor).
    using CountingRemoval = void (*)(GameStates::IEventManager& bus, GameStates::EventHandlerKey key);
    virtual CountingRemoval RemoveCountingHandler() const = 0;

    friend class EventLeaderboardFactory;

private:
    void OnRunFinished(const GameStates::RunFinishedEventArgs& args);
    void OnReturnedToStartScreen(const ::GameStateChangeEventArgs& args);
    void StartScoreCheck();
    void Respond(ScoreResponseReason reason, const LeaderboardScoreResponsePtr& response) const;

    GameServer::Common::Models::Events::Event m_trackedEvent;
    LocalLeaderboardConfiguration m_configuration;
    int32_t m_trackedScore = 0;
    std::shared_ptr<EventLeaderboardDetails> m_leaderboardDetails;
    Services m_services;
    ScoreResponseHandler m_scoreResponseHandler;
    std::optional<Runtime::Task<LeaderboardScoreResponsePtr>> m_lastSubmitTask;
    TrackerSendCondition m_sendCheck;
    std::optional<GameStates::EventHandlerKey> m_countingKey;
    CountingRemoval m_removeCounting = nullptr;
    std::optional<GameStates::EventHandlerKey> m_runFinishedKey;
    std::optional<GameStates::EventHandlerKey> m_stateChangeKey;
};

// Each finished run's stars.
class StarCollectedTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

// Each fired spell (of the tracked card, when one is named).
class SpellUsedTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

// Each fired bird that is not a spell (of the tracked card, when one is named).
class BirdFlungTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

// Each destroyed pig.
class PigPoppedTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

// Feathers gained (for the tracked card, when one is named).
class FeatherGainedTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

// Black pearls gained (changes of at least one pearl).
class BlackPearlCollectedTracker final : public EventLeaderboardTracker {
public:
    using EventLeaderboardTracker::EventLeaderboardTracker;

protected:
    GameStates::EventHandlerKey AddCountingHandler(GameStates::IEventManager& bus) override;
    CountingRemoval RemoveCountingHandler() const override;
};

class EventLeaderboardFactory {
public:
    // The started tracker of the configuration's field; null for a field without one.
    static std::shared_ptr<EventLeaderboardTracker> GetInstance(
        GameServer::Common::Models::Events::Event event,
        GameServer::Common::Models::Events::LocalLeaderboardConfiguration configuration,
        std::shared_ptr<EventLeaderboardDetails> details, std::shared_ptr<IEventLeaderboardService> service,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<GameStates::IEventManager> eventManager, ScoreResponseHandler responseHandler);
};

}  // namespace Brask::Tezra::Events::Leaderboards
