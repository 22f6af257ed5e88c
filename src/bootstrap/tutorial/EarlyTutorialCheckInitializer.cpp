/*
 * Decides once, during start-up, whether to start the tutorial run early, and links that run to
 * the end of the launch. InitializeAsync asks the check first; on a yes it creates a completion
 * source, listens for the end event, waits out the splash logo, prepares audio and passes the
 * source's task to TutorialLauncher. The event, Dispose and the destructor compete to complete
 * that source, and whichever comes first decides the outcome.
 */
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"

#include <cmath>
#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/gamestates/LaunchInitializerEventArgs.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/backend/PlayerLoginInitializer.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "bootstrap/ports/social/FtueFunnelInitializer.h"
#include "bootstrap/ports/startscreen/LaunchServices.h"
#include "bootstrap/tutorial/TutorialLauncher.h"
#include "runtime/tasks/Delay.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Tutorial {

EarlyTutorialCheckInitializer::EarlyTutorialCheckInitializer(
    std::shared_ptr<LaunchStateConfigurationProvider> launchStateConfiguration,
    std::shared_ptr<GameStates::IEventManager> eventManager,
    std::shared_ptr<Player::IPlayerDataProvider> playerDataProvider,
    std::shared_ptr<StartScreen::ILaunchStateAudioInitializer> launchStateAudioInitializer,
    std::shared_ptr<TutorialLauncher> tutorialLauncher,
    std::shared_ptr<StartScreen::ILaunchEntryPointProviderFactory> entryPointProviderFactory)
    : m_launchStateConfiguration(std::move(launchStateConfiguration)),
      m_eventManager(std::move(eventManager)),
      m_playerDataProvider(std::move(playerDataProvider)),
      m_launchStateAudioInitializer(std::move(launchStateAudioInitializer)),
      m_tutorialLauncher(std::move(tutorialLauncher)),
      m_entryPointProviderFactory(std::move(entryPointProviderFactory)) {}

EarlyTutorialCheckInitializer::~EarlyTutorialCheckInitializer() {
    // Gone before the launch initializer's end: the run must not wait on.
    StopListening();
    // Has no effect when the end event has already completed the source, and there is no source at
    // all when the check said no.
    if (m_launchInitializationEnd) m_launchInitializationEnd->TrySetCanceled();
}

// Can be called repeatedly, and the destructor may follow it. Once the splash wait is over,
// cancelling m_disposed no longer stops the launch, since the launcher takes no token; the run
// then learns of it through its cancelled task.
void EarlyTutorialCheckInitializer::Dispose() {
    // Start-up stops: neither the splash wait nor the run's wait may outlast it.
    StopListening();
    if (!m_disposed.IsCancellationRequested()) m_disposed.Cancel();
    if (m_launchInitializationEnd) m_launchInitializationEnd->TrySetCanceled();
}

void EarlyTutorialCheckInitializer::DescribeType(Runtime::TypeDescription<EarlyTutorialCheckInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::PlayerLoginInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Analytics::AnalyticsInitializer>())
        .Annotate(Bootstrap::InitializeAfter<Social::FtueFunnelInitializer>());
}

// Rounds up so that the logo is not cut short by a fraction: a wait of 0.0125 seconds would be
// 12.5 and give 13, where a plain cast would give 12.
int32_t EarlyTutorialCheckInitializer::SplashLogoWaitMilliseconds() {
    return static_cast<int32_t>(std::ceil(StartScreen::SplashLogoWaitTime * 1000.0f));
}

Runtime::Task<void> EarlyTutorialCheckInitializer::InitializeAsync() {
    if (!EvaluateEarlyTutorialLaunchAsync()) co_return;

    // Source and handler come before the first wait, so an end event sent during the splash or
    // audio step is not missed; the launcher then simply gets a task that is already complete.
    m_launchInitializationEnd.emplace();
    m_endHandler = m_eventManager->RegisterHandler<GameStates::LaunchInitializerEndEventArgs>(
        [this](const GameStates::LaunchInitializerEndEventArgs& eventArgs) { OnLaunchInitializationEnd(eventArgs); });

    co_await Runtime::Delay(SplashLogoWaitMilliseconds(), m_disposed.Token());
    co_await m_launchStateAudioInitializer->InitializeAsync(true);
    co_await m_tutorialLauncher->LaunchFtueTutorialAsync(m_launchInitializationEnd->Task());
}

// The entry point is asked for last, so no provider is created when the configuration or the
// player document already rules the launch out. A null document does not rule it out.
bool EarlyTutorialCheckInitializer::EvaluateEarlyTutorialLaunchAsync() {
    if (m_launchStateConfiguration->GetConfiguration().CompleteInitializationBeforeTutorial) return false;
    auto playerData = m_playerDataProvider->GetPlayerData();
    if (playerData && playerData->CreatedAfterLoadingError()) return false;
    return GetEntryPoint() == StartScreen::LaunchEntryPoint::Tutorial;
}

StartScreen::LaunchEntryPoint EarlyTutorialCheckInitializer::GetEntryPoint() {
    return m_entryPointProviderFactory->Create()->Get();
}

// Runs inside the event's own dispatch, so the event manager must tolerate a handler being removed
// there. Listening stops before the result is set, so whoever the result wakes finds the handler
// gone.
void EarlyTutorialCheckInitializer::OnLaunchInitializationEnd(const GameStates::LaunchInitializerEndEventArgs&) {
    StopListening();
    if (m_launchInitializationEnd) m_launchInitializationEnd->TrySetResult(true);
}

// Resetting the key makes further calls do nothing, which the event, Dispose and the destructor
// rely on. The handler captures this and must not stay registered beyond it.
void EarlyTutorialCheckInitializer::StopListening() {
    if (!m_endHandler) return;
    m_eventManager->RemoveHandler<GameStates::LaunchInitializerEndEventArgs>(*m_endHandler);
    m_endHandler.reset();
}

}  // namespace Brask::Tezra::Tutorial
