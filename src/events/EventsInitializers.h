#pragma once
// The start-up units of the live events, each in its place in the start-up order (its group and the
// units it runs after). Those whose features are not here yet complete at once.

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "game/ports/events/IBracketTournamentController.h"
#include "game/ports/events/ShutdownServices.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::GameStates {
class Director;
}

namespace Brask::Tezra::Events {
class BonusEventManager;
class EventController;
class ILocalEventScheduler;
class IServerEventProvider;
class LocalEventScheduler;
class ServerEventProvider;
}  // namespace Brask::Tezra::Events

namespace Brask::Tezra::Events::Leaderboards {
class EventLeaderboardsController;
}

namespace Brask::Tezra::Events::BirdFever {
class BirdFeverService;
}

namespace Brask::Tezra::Events::BringTheAnger {
class BringTheAngerEventController;
}

namespace Brask::Tezra::Events::Initializers {

// Initializes the anniversary helper, the bracket tournament and the bring-the-anger count, in that
// order; completes at once.
class EventsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies =
        std::tuple<std::shared_ptr<IAnniversaryEventHelper>, std::shared_ptr<IBracketTournamentController>,
                   std::shared_ptr<BringTheAnger::BringTheAngerEventController>>;

    EventsInitializer(
        std::shared_ptr<IAnniversaryEventHelper> anniversaryEventHelper,
        std::shared_ptr<IBracketTournamentController> bracketTournamentController,
        std::shared_ptr<BringTheAnger::BringTheAngerEventController> bringTheAngerEventController = nullptr);

    static void DescribeType(Runtime::TypeDescription<EventsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<IAnniversaryEventHelper> m_anniversaryEventHelper;
    std::shared_ptr<IBracketTournamentController> m_bracketTournamentController;
    std::shared_ptr<BringTheAnger::BringTheAngerEventController> m_bringTheAngerEventController;
};

// Initializes the daily challenge (it reads the master configuration, which the early group does not
// have yet); downloads the event assets once the player is past level zero (without a director,
// never).
class EventsLateInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    EventsLateInitializer(std::shared_ptr<EventController> eventController,
                          std::shared_ptr<GameStates::Director> director,
                          std::shared_ptr<BonusEventManager> bonusEventManager = nullptr);

    static void DescribeType(Runtime::TypeDescription<EventsLateInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<GameStates::Director> m_director;
    std::shared_ptr<BonusEventManager> m_bonusEventManager;
};

// Starts the bird fever service.
class BirdFeverInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<BirdFever::BirdFeverService>>;

    static void DescribeType(Runtime::TypeDescription<BirdFeverInitializer>& type);

    explicit BirdFeverInitializer(std::shared_ptr<BirdFever::BirdFeverService> birdFeverService);

    // Starts the service following the event list; completes at once.
    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<BirdFever::BirdFeverService> m_birdFeverService;
};

// Starts the event leaderboards controller and completes at once.
class EventLeaderboardInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Leaderboards::EventLeaderboardsController>>;

    explicit EventLeaderboardInitializer(std::shared_ptr<Leaderboards::EventLeaderboardsController> controller);

    static void DescribeType(Runtime::TypeDescription<EventLeaderboardInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Leaderboards::EventLeaderboardsController> m_controller;
};

// Hands the event controller one source over the server's events first and the device's own second.
// A source of another class than the production one is left out.
class EventSourcesInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<EventController>, std::shared_ptr<IServerEventProvider>,
                                    std::shared_ptr<ILocalEventScheduler>>;

    EventSourcesInitializer(std::shared_ptr<EventController> eventController,
                            std::shared_ptr<IServerEventProvider> serverEventProvider,
                            std::shared_ptr<ILocalEventScheduler> localEventScheduler);

    static void DescribeType(Runtime::TypeDescription<EventSourcesInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<EventController> m_eventController;
    std::shared_ptr<ServerEventProvider> m_serverEventProvider;
    std::shared_ptr<LocalEventScheduler> m_localEventScheduler;
};

}  // namespace Brask::Tezra::Events::Initializers
