/*
 * Wires up milestone tracking in the LateInitialization group, after GameDataInitializer. The
 * initializer builds a dispatcher, creates the trackers around it and hands both to IdfaService,
 * which fills in the install date and then connects the trackers that still have events to report.
 * The service's Initialize must run before HasToBeTracked, which uses the dispatcher stored there.
 * When tracking is disabled, the initializer leaves the service without dispatcher or trackers.
 */
#include "bootstrap/idfa/IdfaService.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Idfa {

IdfaService::IdfaService(std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                         std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_persistentData(std::move(persistentData)), m_serverTime(std::move(serverTime)) {}

IdfaService::~IdfaService() = default;

void IdfaService::Initialize(std::shared_ptr<IIdfaEventDispatcher> dispatcher,
                             std::vector<std::shared_ptr<IIdfaTracker>> trackers) {
    m_dispatcher = std::move(dispatcher);
    m_trackers = std::move(trackers);
    // The date is filled in before any tracker is connected here, so a tracker that reacts to an
    // event does not run ahead of it. Both members above must be set by then too, since
    // AddListeners walks the trackers and asks the dispatcher about each.
    SetInstallDate();
    AddListeners();
}

void IdfaService::SetInstallDate() {
    auto data = m_persistentData->Value();
    // MinValue marks a date that was never set; any other value is kept, so later starts do not
    // move the install date.
    if (data->InstallDate == Runtime::DateTime::MinValue()) data->InstallDate = m_serverTime->Now();
}

void IdfaService::AddListeners() {
    for (const auto& tracker : m_trackers) {
        // Decided once, at connection time. A tracker with three events of which two are tracked
        // is still connected; with all three tracked it is left out.
        if (HasToBeTracked(*tracker)) tracker->AddListeners();
    }
}

bool IdfaService::HasToBeTracked(const IIdfaTracker& tracker) const {
    return !m_dispatcher->AllEventsAlreadyTracked(tracker.EventIds());
}

IdfaInitializer::IdfaInitializer(std::shared_ptr<IdfaConfigurationProvider> configuration,
                                 std::shared_ptr<IdfaPersistentDataProvider> persistentData,
                                 std::shared_ptr<GameStates::IEventManager> eventManager,
                                 std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                 std::shared_ptr<Player::IPlayerController> playerController,
                                 std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                 std::shared_ptr<IdfaService> idfaService)
    : m_configuration(std::move(configuration)),
      m_persistentData(std::move(persistentData)),
      m_eventManager(std::move(eventManager)),
      m_serverTime(std::move(serverTime)),
      m_playerController(std::move(playerController)),
      m_logger(std::move(logger)),
      m_idfaService(std::move(idfaService)) {}

void IdfaInitializer::DescribeType(Runtime::TypeDescription<IdfaInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization))
        .Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>());
}

Runtime::Task<void> IdfaInitializer::InitializeAsync() {
    // Returning here also skips SetInstallDate, so if tracking is switched on later, a date still
    // unset becomes the time of the first start with tracking enabled, not of the first start
    // overall.
    if (!m_configuration->GetConfiguration().IdfaTrackingEnabled) return Runtime::CompletedTask();
    std::shared_ptr<Flock::ITotalFlockPowerCalculator> calculator;
    // Without a registered factory the calculator stays null and is passed to CreateTrackers that
    // way.
    if (auto factory = ::ServiceLocator<Flock::IFlockPowerCalculatorFactory>::Service()) {
        calculator = factory->CreateTotalFlockPowerCalculator();
    }
    auto dispatcher = std::make_shared<Backend::IdfaAnalytics::IdfaEventDispatcher>(
        m_configuration, m_persistentData, m_serverTime, m_eventManager, m_playerController, m_logger);
    auto trackers = Backend::IdfaAnalytics::IdfaFactory::CreateTrackers(m_configuration, m_persistentData, calculator,
                                                                        dispatcher, m_eventManager);
    // The service receives the same dispatcher the trackers were created with, so HasToBeTracked
    // asks the object they share. It is copied here, while the tracker list is moved and must not
    // be used afterwards.
    m_idfaService->Initialize(dispatcher, std::move(trackers));
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Idfa

namespace Brask::Tezra::Idfa::Wirework {

void IdfaInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    // The service holds shared ownership of the dispatcher and trackers, so they do not depend on
    // the transient initializer staying alive.
    builder.Register<IdfaService>(Runtime::DI::Lifetime::Singleton);
    builder.Register<IdfaInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Idfa::Wirework
