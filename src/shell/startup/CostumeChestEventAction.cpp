/*
 * Runs the costume chest screen as a routine that polls the screen's task once per step. Each
 * failure is logged and ends the routine, so nothing is thrown to its caller.
 */
#include "shell/startup/CostumeChestEventAction.h"

#include <exception>
#include <string>

#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "server/model/events/CostumeEventConfigurations.h"
#include "shell/startup/StartupActionTasks.h"

namespace Brask::Tezra::StartScreen {

Engine::Routine ActionCostumeChestEvent::ShowEvent(std::shared_ptr<StartupActionContext>) {
    // The opener, the event and the flag are copied before the first wait; after it the routine
    // reads only its own screen task.
    const std::function<Runtime::Task<bool>(EventPtr, bool)> open = Screens().OpenCostumeChestEvent;
    const EventPtr event = m_event;
    const bool hasShownOnStartup = HasShownOnStartup();
    if (!open) {
        Engine::Debug::LogError("[ActionCostumeChestEvent] The costume chest screen is not there.");
        co_return;
    }
    // A missing event and one with another configuration type end the same way.
    if (!event || !event->Is<GameServer::Common::Models::Events::CostumeChestEventConfiguration>()) {
        Engine::Debug::LogError("[ActionCostumeChestEvent] The event is not a costume chest event.");
        co_return;
    }
    Runtime::Task<bool> screen;
    try {
        screen = open(event, hasShownOnStartup);
    } catch (...) {
        Engine::Debug::LogError("[ActionCostumeChestEvent] Opening the costume chest screen failed: " +
                                StartupTasks::FaultOf(std::current_exception()));
        co_return;
    }
    while (!screen.IsCompleted()) co_yield nullptr;
    // Only a fault matters here; the task's bool result is not read.
    if (screen.IsFaulted())
        Engine::Debug::LogError("[ActionCostumeChestEvent] The costume chest screen failed: " +
                                StartupTasks::FaultOf(screen));
}

}  // namespace Brask::Tezra::StartScreen
