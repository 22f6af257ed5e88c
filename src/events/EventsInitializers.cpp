/*
 * Start-up units that switch on the live event features. DescribeType tags each class with the
 * early or the late group, and InitializeAsync does the work. Four of the five finish inside the
 * call and return a completed task; EventsLateInitializer alone is a coroutine, as it waits for
 * the event controller. The two late units share that controller: one initializes it, the other
 * gives it its event sources.
 */
#include "events/EventsInitializers.h"

#include <typeinfo>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"

#include "bootstrap/InitializerMetadata.h"
#include "events/content/bird_fever/BirdFeverService.h"
#include "events/content/bring_the_anger/BringTheAngerEventController.h"
#include "events/core/controller/EventController.h"
#include "events/core/leaderboards/EventLeaderboardsController.h"
#include "events/core/sources/EventSources.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "game/orchestration/directors/Director.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::Initializers {

void EventsInitializer::DescribeType(Runtime::TypeDescription<EventsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

EventsInitializer::EventsInitializer(
    std::shared_ptr<IAnniversaryEventHelper> anniversaryEventHelper,
    std::shared_ptr<IBracketTournamentController> bracketTournamentController,
    std::shared_ptr<BringTheAnger::BringTheAngerEventController> bringTheAngerEventController)
    : m_anniversaryEventHelper(std::move(anniversaryEventHelper)),
      m_bracketTournamentController(std::move(bracketTournamentController)),
      m_bringTheAngerEventController(std::move(bringTheAngerEventController)) {}

// Each service may be null and is then skipped without affecting the others. As this is no
// coroutine, an exception from one Initialize leaves through the call itself, not through the
// returned task, and the services after it are not reached.
Runtime::Task<void> EventsInitializer::InitializeAsync() {
    if (m_anniversaryEventHelper) m_anniversaryEventHelper->Initialize();
    if (m_bracketTournamentController) m_bracketTournamentController->Initialize();
    if (m_bringTheAngerEventController) m_bringTheAngerEventController->Initialize();
    return Runtime::CompletedTask();
}

void EventsLateInitializer::DescribeType(Runtime::TypeDescription<EventsLateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

EventsLateInitializer::EventsLateInitializer(std::shared_ptr<EventController> eventController,
                                             std::shared_ptr<GameStates::Director> director,
                                             std::shared_ptr<BonusEventManager> bonusEventManager)
    : m_eventController(std::move(eventController)),
      m_director(std::move(director)),
      m_bonusEventManager(std::move(bonusEventManager)) {}

Runtime::Task<void> EventsLateInitializer::InitializeAsync() {
    // Comes before the level check, so the daily challenge is also set up for a player who has not
    // finished level zero.
    if (m_bonusEventManager) m_bonusEventManager->Initialize();
    // The null tests come first because the last condition calls through m_director. The level is
    // read once per run: finishing level zero later does not initialize the controller from here
    // until this runs again.
    if (!m_eventController || !m_director || !m_director->HasCompletedLevelZero()) co_return;
    co_await m_eventController->Initialize();
}

void BirdFeverInitializer::DescribeType(Runtime::TypeDescription<BirdFeverInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

BirdFeverInitializer::BirdFeverInitializer(std::shared_ptr<BirdFever::BirdFeverService> birdFeverService)
    : m_birdFeverService(std::move(birdFeverService)) {
    // Tests the member, since the parameter has been moved from and would be null for every
    // caller. After this, InitializeAsync can use the service without a test of its own.
    if (!m_birdFeverService) throw Runtime::ArgumentNullException("birdFeverService");
}

Runtime::Task<void> BirdFeverInitializer::InitializeAsync() {
    m_birdFeverService->Initialize();
    return Runtime::CompletedTask();
}

void EventLeaderboardInitializer::DescribeType(Runtime::TypeDescription<EventLeaderboardInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

EventLeaderboardInitializer::EventLeaderboardInitializer(
    std::shared_ptr<Leaderboards::EventLeaderboardsController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> EventLeaderboardInitializer::InitializeAsync() {
    // The controller is required: it is used here without a null test, unlike the optional
    // services of EventsInitializer.
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

void EventSourcesInitializer::DescribeType(Runtime::TypeDescription<EventSourcesInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

namespace {

// The source only when it is exactly of the production class.
template <class T, class I>
std::shared_ptr<T> EventsInitializersExactly(const std::shared_ptr<I>& source) {
    if (!source) return nullptr;
    const I& object = *source;
    // typeid on the reference gives the object's actual class, so a class derived from T is turned
    // away here, although the cast below would accept it.
    if (typeid(object) != typeid(T)) return nullptr;
    return std::dynamic_pointer_cast<T>(source);
}

}  // namespace

// A source that is turned away leaves its member null, and this unit keeps no share in it.
EventSourcesInitializer::EventSourcesInitializer(std::shared_ptr<EventController> eventController,
                                                 std::shared_ptr<IServerEventProvider> serverEventProvider,
                                                 std::shared_ptr<ILocalEventScheduler> localEventScheduler)
    : m_eventController(std::move(eventController)),
      m_serverEventProvider(EventsInitializersExactly<ServerEventProvider>(serverEventProvider)),
      m_localEventScheduler(EventsInitializersExactly<LocalEventScheduler>(localEventScheduler)) {}

Runtime::Task<void> EventSourcesInitializer::InitializeAsync() {
    // A slot left empty is left out: the collection subscribes to every source it holds.
    std::vector<std::shared_ptr<IEventSource>> sources;
    if (m_serverEventProvider) sources.push_back(m_serverEventProvider);
    if (m_localEventScheduler) sources.push_back(m_localEventScheduler);
    // Runs even when both slots are empty; the controller then gets a collection without sources
    // rather than no collection.
    m_eventController->SetEventSource(std::make_shared<EventSourceCollection>(std::move(sources)));
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Events::Initializers
