/*
 * Holds two start-up units. The currency sender notes during initialization whether level zero is
 * still open, then waits for the all-systems-ready event and reports through the service locator
 * if it was. The boss unit only starts its popup activator. Both finish their tasks at once, so
 * start-up never waits for the report.
 */
#include "game/run/RunInitializers.h"

#include "analytics/ports/StartingCurrencyReport.h"
#include "bootstrap/AllSystemsReadyEventArgs.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "game/orchestration/directors/Director.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "game/run/hud/BossInfoPopup.h"
#include "runtime/tasks/Task.h"

namespace Code::State {

void StartingCurrencyAnalyticsEventSender::DescribeType(
    Runtime::TypeDescription<StartingCurrencyAnalyticsEventSender>& type) {
    // The level-zero check in InitializeAsync thus comes after both the early tutorial check and
    // the player login.
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Tutorial::EarlyTutorialCheckInitializer>());
    type.Annotate(Brask::Tezra::Bootstrap::InitializeAfter<Brask::Tezra::Backend::PlayerLoginInitializer>());
}

StartingCurrencyAnalyticsEventSender::StartingCurrencyAnalyticsEventSender(
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager,
    std::shared_ptr<Brask::Tezra::GameStates::Director> director)
    : m_eventManager(std::move(eventManager)), m_director(std::move(director)) {}

StartingCurrencyAnalyticsEventSender::~StartingCurrencyAnalyticsEventSender() {
    // The registered callback captures this, so it must be removed if the event has not arrived
    // yet.
    if (m_listening) m_eventManager->RemoveHandler<Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs>(m_readyKey);
}

Runtime::Task<void> StartingCurrencyAnalyticsEventSender::InitializeAsync() {
    // Read here and not when the event arrives, so completing level zero in between does not
    // suppress the report. Without a director nothing is reported.
    m_shouldSendStartingCurrencyEvent = m_director != nullptr && !m_director->HasCompletedLevelZero();
    // A repeated call refreshes the flag above but does not register a second callback.
    if (m_eventManager != nullptr && !m_listening) {
        m_listening = true;
        m_readyKey = m_eventManager->RegisterHandler<Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs>(
            [this](const Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs&) { OnAllSystemsReady(); });
    }
    return Runtime::CompletedTask();
}

void StartingCurrencyAnalyticsEventSender::OnAllSystemsReady() {
    // Unsubscribes before reporting, so a second ready event cannot report again; with m_listening
    // cleared, the destructor does not remove the key twice.
    if (m_listening) {
        m_listening = false;
        m_eventManager->RemoveHandler<Brask::Tezra::Bootstrap::AllSystemsReadyEventArgs>(m_readyKey);
    }
    if (!m_shouldSendStartingCurrencyEvent) return;
    if (auto report = ::ServiceLocator<Brask::Tezra::Analytics::IStartingCurrencyReport>::Service()) {
        report->SendStartingCurrencyEvent();
    } else {
        Engine::Debug::LogWarning(
            "[StartingCurrencyAnalyticsEventSender] No analytics report of the starting "
            "currency is registered; the starting currency was not reported.");
    }
}

}  // namespace Code::State

namespace Brask::Tezra::Run::Initializers {

void BossInfoInitializer::DescribeType(Runtime::TypeDescription<BossInfoInitializer>& type) {
    // The popup activator is started in the early group.
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> BossInfoInitializer::InitializeAsync() {
    if (m_activator != nullptr) m_activator->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Run::Initializers
