/*
 * Turns game events from the bus into a running count and sends that count to the leaderboard
 * service when it has grown past the confirmed score. The base class owns the whole submission
 * path: a trigger starts CheckAndSendScore, which passes a row of gates, awaits the service and
 * writes the answer back into the shared leaderboard details. The subclasses supply just the
 * counting handler and the function that removes it, and feed the base through AddToScore.
 * Coroutines here can outlive the tracker, so they either work on copies or lock a weak pointer
 * after the await. The factory picks the subclass and then starts it.
 */
#include "events/core/leaderboards/EventLeaderboardTracker.h"

#include <exception>
#include <utility>

#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "engine/Debug.h"
#include "game/birds/Shootable.h"
#include "game/birds/ShootableEvents.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/run/DestructibleEvents.h"
#include "player/controller/InventoryChange.h"
#include "player/sections/flock/cards/Card.h"
#include "player/sections/flock/cards/CardEvents.h"
#include "runtime/Exception.h"
#include "runtime/tasks/FireAndForget.h"

namespace Brask::Tezra::Events::Leaderboards {

using GameServer::Common::Models::Events::Event;
using GameServer::Common::Models::Events::LeaderboardField;
using GameServer::Common::Models::Events::RankedLeaderboardEntry;
using GameStates::EventHandlerKey;
using GameStates::IEventManager;

namespace {

using LeaderboardEntryCallback = std::function<void(const std::optional<RankedLeaderboardEntry>&)>;

// Takes everything by value because the coroutine frame must own it: the caller does not wait, and
// the tracker may be destroyed before the service answers. A failed request is logged here, since
// nobody awaits this task to see the exception.
Runtime::Task<void> EventLeaderboardTrackerFetchEntry(std::shared_ptr<IEventLeaderboardService> service,
                                                      Runtime::Guid eventId, std::string playerId,
                                                      LeaderboardEntryCallback onFinish) {
    std::optional<RankedLeaderboardEntry> entry;
    try {
        LeaderboardScoreResponsePtr response = co_await service->GetPlayerScore(eventId, std::move(playerId));
        // The entry stays empty for a null response, for a response without an entry and after an
        // exception, so the callback sees all three alike.
        if (response) entry = response->LeaderboardEntry;
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The leaderboard entry of event ") + eventId.ToString() +
                                " could not be fetched: " + error.what());
    }
    // Called outside the try block, so an exception thrown by the callback is not logged as a
    // failed fetch.
    if (onFinish) onFinish(entry);
}

}  // namespace

// The count starts at the confirmed score: with 12 saved, the first submission needs a count of at
// least 13. Members are initialized in the order the class declares them, and the score is
// declared before the details, so it is read before the pointer is moved away. Null details are
// replaced by an empty record of the tracker's own, which lets the submission check use the
// pointer without testing it.
EventLeaderboardTracker::EventLeaderboardTracker(Event trackedEvent, LocalLeaderboardConfiguration configuration,
                                                 std::shared_ptr<EventLeaderboardDetails> details, Services services,
                                                 ScoreResponseHandler responseHandler)
    : m_trackedEvent(std::move(trackedEvent)),
      m_configuration(std::move(configuration)),
      m_trackedScore(details ? details->TrackedScore : 0),
      m_leaderboardDetails(details ? std::move(details) : std::make_shared<EventLeaderboardDetails>()),
      m_services(std::move(services)),
      m_scoreResponseHandler(std::move(responseHandler)) {}

EventLeaderboardTracker::~EventLeaderboardTracker() {
    if (!m_services.EventManager) return;
    IEventManager& bus = *m_services.EventManager;
    // The stored function pointer is used because a virtual call from this destructor could no
    // longer reach the subclass. After UnregisterEventHandler the key is empty, so the handler is
    // not removed twice.
    if (m_countingKey && m_removeCounting) m_removeCounting(bus, *m_countingKey);
    if (m_runFinishedKey) bus.RemoveHandler<GameStates::RunFinishedEventArgs>(*m_runFinishedKey);
    if (m_stateChangeKey) bus.RemoveHandler<::GameStateChangeEventArgs>(*m_stateChangeKey);
}

// Kept apart from the constructor for two reasons: weak_from_this gives an empty pointer until a
// shared pointer owns the object, which would leave each handler permanently inactive, and the
// virtual AddCountingHandler cannot reach the subclass during base construction. The lambdas hold
// the tracker weakly because the tracker itself holds the bus; a shared capture would form a cycle
// and the destructor would never run.
void EventLeaderboardTracker::Start() {
    RegisterEventHandler();
    if (!m_services.EventManager) return;
    IEventManager& bus = *m_services.EventManager;
    m_runFinishedKey = bus.RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>(
            [this, alive = weak_from_this()](const GameStates::RunFinishedEventArgs& args) {
                if (!alive.expired()) OnRunFinished(args);
            }));
    m_stateChangeKey =
        bus.RegisterHandler<::GameStateChangeEventArgs>(std::function<void(const ::GameStateChangeEventArgs&)>(
            [this, alive = weak_from_this()](const ::GameStateChangeEventArgs& args) {
                if (!alive.expired()) OnReturnedToStartScreen(args);
            }));
}

// The key doubles as the flag for being registered. The removal function is fetched now, while the
// subclass is still intact, for the destructor to use later.
void EventLeaderboardTracker::RegisterEventHandler() {
    if (m_countingKey || !m_services.EventManager) return;
    m_countingKey = AddCountingHandler(*m_services.EventManager);
    m_removeCounting = RemoveCountingHandler();
}

// Stops the counting alone. The count reached so far and both submission triggers remain, so a
// later check can still run; the triggers go with the tracker. Clearing the key makes a repeated
// call harmless and allows registering again.
void EventLeaderboardTracker::UnregisterEventHandler() {
    if (!m_countingKey || !m_services.EventManager) return;
    RemoveCountingHandler()(*m_services.EventManager, *m_countingKey);
    m_countingKey.reset();
}

void EventLeaderboardTracker::OnRunFinished(const GameStates::RunFinishedEventArgs&) { StartScoreCheck(); }

// Some counts can grow without a run finishing, and a failed submission leaves its score unsent;
// this second trigger picks up both. It reacts to the requested state.
void EventLeaderboardTracker::OnReturnedToStartScreen(const ::GameStateChangeEventArgs& args) {
    if (args.RequestedState() == ::Code::System::GameState::StartScreen) StartScoreCheck();
}

void EventLeaderboardTracker::StartScoreCheck() { Runtime::Forget(CheckAndSendScore()); }

// The handler is optional, and without one the outcome is dropped.
void EventLeaderboardTracker::Respond(ScoreResponseReason reason, const LeaderboardScoreResponsePtr& response) const {
    if (m_scoreResponseHandler) m_scoreResponseHandler(reason, response);
}

// Passes four gates in order: the send condition, the cut-off time, a submission under way and the
// comparison of scores. The cut-off and a running submission end the check without calling the
// response handler, while the other two report NotSent. Example: with 10 confirmed and 14 counted,
// AddScore gets the full 14, not the difference of 4; if the server answers 14, both stored scores
// become 14.
Runtime::Task<void> EventLeaderboardTracker::CheckAndSendScore() {
    if (m_sendCheck && !m_sendCheck()) {
        Respond(ScoreResponseReason::NotSent, nullptr);
        co_return;
    }
    // The cut-off is the end date less the grace period, and the comparison is strict. For an end
    // at 12:00 with ten minutes of grace, a check at exactly 11:50 still goes on, and one a moment
    // later stops the counting. Without a server clock there is no cut-off.
    if (m_services.ServerTime && m_services.ServerTime->Now() > m_trackedEvent.EndDate - m_trackedEvent.GracePeriod) {
        UnregisterEventHandler();
        co_return;
    }
    if (m_lastSubmitTask && !m_lastSubmitTask->IsCompleted()) co_return;
    // An equal score is not sent either, which keeps repeated triggers from sending a confirmed
    // score again.
    if (m_trackedScore <= m_leaderboardDetails->TrackedScore) {
        Respond(ScoreResponseReason::NotSent, nullptr);
        co_return;
    }

    // Taken before the await, because the tracker may be destroyed while the coroutine is
    // suspended. Until the lock below succeeds, the code after the await may touch locals only,
    // not members.
    const std::weak_ptr<EventLeaderboardTracker> alive = weak_from_this();
    Runtime::Task<LeaderboardScoreResponsePtr> submit =
        m_services.LeaderboardService->AddScore(m_trackedEvent.Id(), m_trackedScore);
    // Stored before the await so that a trigger arriving during the suspension finds the
    // unfinished task and backs off.
    m_lastSubmitTask = submit;
    LeaderboardScoreResponsePtr response = co_await submit;
    // The locked pointer also keeps the tracker alive to the end of the coroutine, even if the
    // response handler releases the last other reference.
    const std::shared_ptr<EventLeaderboardTracker> self = alive.lock();
    if (!self) co_return;
    if (!response || !response->LeaderboardEntry) {
        // The count stays for the next check.
        Respond(ScoreResponseReason::Fail, nullptr);
        co_return;
    }
    // The score in the server's answer, not the one sent, goes into both places. That puts them
    // level, so the next submission waits until the count rises again.
    m_trackedScore = response->LeaderboardEntry->Score();
    m_leaderboardDetails->TrackedScore = m_trackedScore;
    m_leaderboardDetails->LeaderboardKey = response->LeaderboardKey;
    Respond(ScoreResponseReason::Success, response);
}

// Hands on the service's own task instead of awaiting it, so no coroutine of the tracker is left
// suspended on its members.
Runtime::Task<LeaderboardTableResponsePtr> EventLeaderboardTracker::FetchTable() {
    return m_services.LeaderboardService->GetLeaderboard(m_trackedEvent.Id());
}

// The service pointer is copied into the frame, and after the await just locals and parameters are
// used, so the tracker may go away meanwhile. The event is the caller's choice and need not be the
// tracked one.
Runtime::Task<RankedLeaderboardEntry> EventLeaderboardTracker::FetchPlayerEntry(std::string playerId,
                                                                                Runtime::Guid eventId) {
    std::shared_ptr<IEventLeaderboardService> service = m_services.LeaderboardService;
    LeaderboardScoreResponsePtr response = co_await service->GetPlayerScore(eventId, std::move(playerId));
    if (!response || !response->LeaderboardEntry)
        throw Runtime::InvalidOperationException("The leaderboard service gave no entry for event " +
                                                 eventId.ToString() + ".");
    co_return *response->LeaderboardEntry;
}

// Copies the service and the event id out of the tracker up front, so the callback is still called
// if the tracker is destroyed before the answer arrives.
void EventLeaderboardTracker::FetchPlayerEntry(std::string playerId, LeaderboardEntryCallback onFinish) {
    Runtime::Forget(EventLeaderboardTrackerFetchEntry(m_services.LeaderboardService, m_trackedEvent.Id(),
                                                      std::move(playerId), std::move(onFinish)));
}

// Counts on the same event that triggers the submission, so it relies on Start registering it
// first; otherwise a run's stars would miss that run's check and wait for the next trigger. The
// tracked id is not consulted.
EventHandlerKey StarCollectedTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<GameStates::RunFinishedEventArgs>(
        std::function<void(const GameStates::RunFinishedEventArgs&)>(
            [this, alive = weak_from_this()](const GameStates::RunFinishedEventArgs& args) {
                if (!alive.expired()) AddToScore(args.StarsGained);
            }));
}
// A lambda without captures converts to the plain function pointer that CountingRemoval requires,
// so it needs no tracker when called. The event type must be the one used in AddCountingHandler,
// here and in the other subclasses.
EventLeaderboardTracker::CountingRemoval StarCollectedTracker::RemoveCountingHandler() const {
    return [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<GameStates::RunFinishedEventArgs>(key); };
}

EventHandlerKey SpellUsedTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<Run::ShootableFiredEventArgs>(std::function<void(const Run::ShootableFiredEventArgs&)>(
        [this, alive = weak_from_this()](const Run::ShootableFiredEventArgs& args) {
            if (alive.expired()) return;
            // A shootable may come without a card, and then there is nothing to classify or match.
            if (args.Shootable == nullptr || !args.Shootable->Card) return;
            const Cards::Card& card = *args.Shootable->Card;
            if (card.IsSpell() && MatchesTrackedId(card.CardTemplateIdentifier())) AddToScore(1);
        }));
}
EventLeaderboardTracker::CountingRemoval SpellUsedTracker::RemoveCountingHandler() const {
    return [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<Run::ShootableFiredEventArgs>(key); };
}

// The counterpart of SpellUsedTracker on the same event: with the same tracked id, a fired card
// counts for exactly one of the two, depending on IsSpell.
EventHandlerKey BirdFlungTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<Run::ShootableFiredEventArgs>(std::function<void(const Run::ShootableFiredEventArgs&)>(
        [this, alive = weak_from_this()](const Run::ShootableFiredEventArgs& args) {
            if (alive.expired()) return;
            if (args.Shootable == nullptr || !args.Shootable->Card) return;
            const Cards::Card& card = *args.Shootable->Card;
            if (!card.IsSpell() && MatchesTrackedId(card.CardTemplateIdentifier())) AddToScore(1);
        }));
}
EventLeaderboardTracker::CountingRemoval BirdFlungTracker::RemoveCountingHandler() const {
    return [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<Run::ShootableFiredEventArgs>(key); };
}

EventHandlerKey PigPoppedTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<Run::DestructibleDiedEventArgs>(
        std::function<void(const Run::DestructibleDiedEventArgs&)>(
            [this, alive = weak_from_this()](const Run::DestructibleDiedEventArgs& args) {
                if (alive.expired()) return;
                // The event also arrives without a pig, and such a destruction does not count. The
                // tracked id plays no part.
                if (args.Pig != nullptr) AddToScore(1);
            }));
}
EventLeaderboardTracker::CountingRemoval PigPoppedTracker::RemoveCountingHandler() const {
    return [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<Run::DestructibleDiedEventArgs>(key); };
}

EventHandlerKey FeatherGainedTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<Flock::AnalyticsGainedTokensEventArgs>(
        std::function<void(const Flock::AnalyticsGainedTokensEventArgs&)>(
            [this, alive = weak_from_this()](const Flock::AnalyticsGainedTokensEventArgs& args) {
                if (alive.expired()) return;
                // A gain without a card gets an empty identifier, so it counts just when the
                // configuration names no card. The whole amount is added: a gain of 20 raises the
                // score by 20.
                const std::string identifier = args.Card ? args.Card->CardTemplateIdentifier() : std::string();
                if (MatchesTrackedId(identifier)) AddToScore(args.Amount);
            }));
}
EventLeaderboardTracker::CountingRemoval FeatherGainedTracker::RemoveCountingHandler() const {
    return
        [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<Flock::AnalyticsGainedTokensEventArgs>(key); };
}

EventHandlerKey BlackPearlCollectedTracker::AddCountingHandler(IEventManager& bus) {
    return bus.RegisterHandler<Player::InventoryChangeEventArgs>(
        std::function<void(const Player::InventoryChangeEventArgs&)>(
            [this, alive = weak_from_this()](const Player::InventoryChangeEventArgs& args) {
                if (alive.expired()) return;
                // Spending never lowers the score: a gain of 3 followed by a change of -2 leaves 3
                // counted.
                if (args.CurrencyType == Player::InventoryChangeCurrencyType::Pearls && args.HardCurrencyDelta >= 1)
                    AddToScore(args.HardCurrencyDelta);
            }));
}
EventLeaderboardTracker::CountingRemoval BlackPearlCollectedTracker::RemoveCountingHandler() const {
    return [](IEventManager& bus, EventHandlerKey key) { bus.RemoveHandler<Player::InventoryChangeEventArgs>(key); };
}

std::shared_ptr<EventLeaderboardTracker> EventLeaderboardFactory::GetInstance(
    Event event, GameServer::Common::Models::Events::LocalLeaderboardConfiguration configuration,
    std::shared_ptr<EventLeaderboardDetails> details, std::shared_ptr<IEventLeaderboardService> service,
    std::shared_ptr<Commons::ServerTime::IServerTime> serverTime, std::shared_ptr<IEventManager> eventManager,
    ScoreResponseHandler responseHandler) {
    EventLeaderboardTracker::Services services{std::move(service), std::move(serverTime), std::move(eventManager)};
    std::shared_ptr<EventLeaderboardTracker> tracker;
    // Moves all the arguments into the new tracker, so it may run just once per call; the switch
    // picks a single case. The type cannot be deduced, which is why the cases name it through the
    // explicit operator() form.
    auto make = [&]<class T>() {
        tracker = std::make_shared<T>(std::move(event), std::move(configuration), std::move(details),
                                      std::move(services), std::move(responseHandler));
    };
    // Read out before make moves the configuration away.
    const LeaderboardField field = configuration.TrackedField;
    switch (field) {
        case LeaderboardField::StarsCollected:
            make.template operator()<StarCollectedTracker>();
            break;
        case LeaderboardField::SpellsUsed:
            make.template operator()<SpellUsedTracker>();
            break;
        case LeaderboardField::PigsPopped:
            make.template operator()<PigPoppedTracker>();
            break;
        case LeaderboardField::FeathersCollected:
            make.template operator()<FeatherGainedTracker>();
            break;
        case LeaderboardField::BlackPearlsCollected:
            make.template operator()<BlackPearlCollectedTracker>();
            break;
        case LeaderboardField::BirdFlung:
            make.template operator()<BirdFlungTracker>();
            break;
        // Returns before Start, so nothing has been registered on the bus.
        default:
            return nullptr;
    }
    tracker->Start();
    return tracker;
}

}  // namespace Brask::Tezra::Events::Leaderboards
