/*
 * Chooses the event in the constructor and turns the lobby's task into a start-up routine: Execute
 * starts it, yields until it completes, then collects its result. Failures derived from
 * std::exception are logged, so the routine still ends normally.
 */
#include "events/content/jetpack_run_event/startup/ActionJetpackRunEventAnnouncement.h"

#include <exception>
#include <string>
#include <utility>

#include "commons/system/ServiceLocator.h"
#include "engine/Debug.h"
#include "events/content/jetpack_run/JetpackRunEventSimplePresenterFactory.h"
#include "events/core/controller/EventController.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Events::JetpackRunEvent::Startup {

ActionJetpackRunEventAnnouncement::ActionJetpackRunEventAnnouncement(
    std::shared_ptr<EventController> controller,
    std::shared_ptr<JetpackRun::JetpackRunEventSimplePresenterFactory> lobbies)
    : m_lobbies(std::move(lobbies)) {
    // With no controller from either source m_event stays null, so ConditionPassed is false and
    // Execute ends at once.
    if (!controller) controller = ::ServiceLocator<EventController>::Service();
    if (controller) {
        auto running =
            controller
                ->GetRunningEventsNotInGracePeriod<GameServer::Common::Models::Events::JetpackRunEventConfiguration>();
        if (!running.empty()) m_event = running.front();
    }
    if (!m_lobbies) m_lobbies = std::make_shared<JetpackRun::JetpackRunEventSimplePresenterFactory>();
}

Engine::Routine ActionJetpackRunEventAnnouncement::Execute(std::shared_ptr<StartScreen::StartupActionContext>) {
    if (!m_event) co_return;
    JetpackRun::JetpackRunEventSimpleContext context;
    context.ShownOnStartup = true;
    context.IsAutoShown = true;
    // Declared outside the try block because the wait below still needs it.
    Runtime::Task<void> shown;
    try {
        // Catches what is thrown while the lobby is being made; a failure held by the task comes
        // out at Wait instead.
        shown = m_lobbies->Create(m_event, context)->ShowAsync();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack-run announcement cannot open the lobby: ") + error.what());
        co_return;
    }
    while (!shown.IsCompleted()) co_yield nullptr;
    try {
        // The task is already complete, so this does not block; it only rethrows a stored failure.
        shown.Wait();
    } catch (const std::exception& error) {
        Engine::Debug::LogError(std::string("The jetpack-run announcement's lobby failed to show: ") + error.what());
    }
}

}  // namespace Brask::Tezra::Events::JetpackRunEvent::Startup
