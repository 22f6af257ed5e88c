/*
 * Builds the tournament controller from what the container holds and publishes it for code that
 * looks it up in the service locator. The factory turns most dependencies into callbacks: some
 * capture a pointer resolved at build time, some hold a weak reference and do nothing or give an
 * empty value once the target is gone, and some ask the service locator at the moment of the call.
 * Which kind a callback is decides whether a service set or destroyed later is noticed.
 */
#include "events/core/bracket/BracketTournamentInstaller.h"

#include <memory>
#include <tuple>

#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/system/ServiceLocator.h"
#include "events/core/bracket/BracketTournamentController.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventNotificationService.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/account/BackendPlayerController.h"
#include "player/controller/PlayerController.h"
#include "runtime/Exception.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/rest/PetServices.h"

namespace Brask::Tezra::Events::Wirework {

namespace {

// The bracket screens, the post-run handler and the shutdown reach the controller through the
// service locator while the container lives; the events initializer initializes it.
class StoreBracketTournamentController final : public Runtime::DI::IStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<BracketTournamentController>>;
    explicit StoreBracketTournamentController(std::shared_ptr<BracketTournamentController> controller)
        : m_controller(std::move(controller)) {}
    // Clears the locator only while it still holds this controller, so one that was put there in
    // the meantime stays in place.
    ~StoreBracketTournamentController() override {
        if (::ServiceLocator<IBracketTournamentController>::Service() == m_controller)
            ::ServiceLocator<IBracketTournamentController>::SetService(nullptr);
    }
    // Publication happens at container start, not at construction; until then a lookup in the
    // locator does not find this controller.
    void Start() override { ::ServiceLocator<IBracketTournamentController>::SetService(m_controller); }

private:
    // Shared ownership keeps the controller alive at least until the destructor has compared it
    // with the locator's entry.
    std::shared_ptr<BracketTournamentController> m_controller;
};

std::shared_ptr<BracketTournamentController> CreateBracketTournamentController(Runtime::DI::IObjectResolver& resolver) {
    BracketTournamentControllerServices services;
    // Resolved as the concrete type because its notification service is needed below.
    auto eventController = resolver.Resolve<EventController>();
    services.EventController = eventController;
    services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
    std::shared_ptr<Online::IBracketTournamentEventService> service;
    resolver.TryResolve(service);
    // Captures the pointer found at build time, so each call gives the same service, or null if
    // there was none; a later registration is not picked up.
    services.Service = [service] { return service; };
    resolver.TryResolve(services.Transactions);
    // Held weakly so that the badge callbacks do not prolong its life; once it is gone, clearing
    // and scheduling silently do nothing.
    std::weak_ptr<EventNotificationService> notifications = eventController->Notifications();
    services.ClearBadges = [notifications](const Runtime::Guid& id) {
        if (auto held = notifications.lock()) held->ClearAllNotifications(id);
    };
    services.ScheduleBadge = [notifications](const Runtime::Guid& id, Runtime::DateTime date) {
        if (auto held = notifications.lock()) held->ScheduleNotification(id, date);
    };
    resolver.TryResolve(services.Notifications.Localization);
    resolver.TryResolve(services.Notifications.Logger);
    std::shared_ptr<Player::PlayerController> player;
    resolver.TryResolve(player);
    std::weak_ptr<Player::PlayerController> weakPlayer = player;
    // Reads the id anew on each call, so a changed id is seen; once the player controller is gone
    // the id is empty.
    services.Notifications.PlayerId = [weakPlayer] {
        auto held = weakPlayer.lock();
        return held ? held->PlayerId() : std::string();
    };
    std::shared_ptr<Player::BackendPlayers::IBackendPlayerFlockpowerController> backend;
    resolver.TryResolve(backend);
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators;
    resolver.TryResolve(calculators);
    std::weak_ptr<Player::BackendPlayers::IBackendPlayerFlockpowerController> weakBackend = backend;
    std::weak_ptr<Flock::IFlockPowerCalculatorFactory> weakCalculators = calculators;
    // The locked pointers are handed over by value and so stay alive for the whole upload. If
    // either target is gone, the upload fails with its InvalidOperationException.
    services.UploadFlockPower = [weakBackend, weakCalculators] {
        return UploadBracketTournamentFlockPower(weakBackend.lock(), weakCalculators.lock());
    };
    // The composition root registers what a round's run is generated with; without it no run starts.
    std::shared_ptr<GameStates::EventRunPreparationServices> preparation;
    // Otherwise RunPreparation stays an empty function, which has to be tested before it is
    // called.
    if (resolver.TryResolve(preparation) && preparation) {
        // Shares the registered object but returns a copy of it, so each launch reads its current
        // contents.
        services.RunPreparation = [preparation] { return *preparation; };
    }
    services.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        // Looked up when a run is launched, so the entry point may be set after the controller is
        // built.
        auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlayEventRun(std::move(run));
    };
    services.PerformanceMonitor = [] { return ::ServiceLocator<Analytics::IPerformanceMonitor>::Service(); };
    // The controller derives from enable_shared_from_this, so it has to be owned by a shared_ptr
    // before it can hand out references to itself.
    return std::make_shared<BracketTournamentController>(std::move(services));
}

}  // namespace

Runtime::Task<std::optional<Online::DetailedErrorResponse>> UploadBracketTournamentFlockPower(
    std::shared_ptr<Player::BackendPlayers::IBackendPlayerFlockpowerController> backend,
    std::shared_ptr<Flock::IFlockPowerCalculatorFactory> calculators) {
    if (!backend || !calculators) {
        throw Runtime::InvalidOperationException(
            "The flock power cannot be sent without the backend player controller and the flock power calculators.");
    }
    // Both values are computed before the first suspension, so nothing awaited comes between the
    // two readings.
    const int32_t flockPower = calculators->CreateTotalFlockPowerCalculator()->Calculate();
    const int32_t hiddenFlockPower = calculators->CreateHiddenFlockPowerCalculator()->Calculate();
    auto response = co_await backend->UpdatePlayerFlockpowerAsync(flockPower, hiddenFlockPower);
    // Only the error is passed on; the rest of the response is dropped.
    co_return response.Error;
}

void InstallBracketTournamentController(Runtime::DI::IContainerBuilder& builder) {
    // One instance serves both registered types, so the object put into the locator is the one the
    // container hands out. The entry point names the concrete class in its Dependencies, which is
    // why AsSelf is needed beside the interface.
    builder.Register<BracketTournamentController>(&CreateBracketTournamentController, Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<IBracketTournamentController>();
    builder.RegisterEntryPoint<StoreBracketTournamentController>();
}

}  // namespace Brask::Tezra::Events::Wirework
