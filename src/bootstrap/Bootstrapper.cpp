/*
 * Runs start-up by two routes that meet in ScheduleInitializersAsync. StartAsync awaits it, so a
 * failure reaches the caller, while InitializeDebug starts it detached, either at once or when an
 * environment is selected.
 */
#include "bootstrap/Bootstrapper.h"

#include <utility>

#include "bootstrap/environments/EnvironmentSelector.h"
#include "bootstrap/localization/CalendarsFix.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// Background loading runs at high priority while start-up runs, on every path.
class HighLoadingPriority {
public:
    HighLoadingPriority() { Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::High); }
    // Sets Normal outright and does not restore an earlier value, so guards must not be nested:
    // the inner one would end the high priority early.
    ~HighLoadingPriority() { Engine::Application::SetBackgroundLoadingPriority(Engine::ThreadPriority::Normal); }
    // A copy's destructor would lower the priority while the original still needs it.
    HighLoadingPriority(const HighLoadingPriority&) = delete;
    HighLoadingPriority& operator=(const HighLoadingPriority&) = delete;
};

}  // namespace

Bootstrapper::Bootstrapper(std::shared_ptr<InitializableScheduler> scheduler, Runtime::DI::IObjectResolver& resolver)
    : m_scheduler(std::move(scheduler)), m_resolver(resolver) {}

Bootstrapper::~Bootstrapper() = default;

Runtime::Task<void> Bootstrapper::StartAsync(Runtime::CancellationToken cancellationToken) {
    HighLoadingPriority priority;
    // Awaiting keeps `priority` alive in the coroutine frame until the scheduler ends or throws;
    // returning the inner task directly would destroy the guard at once.
    co_await ScheduleInitializersAsync(std::move(cancellationToken));
}

Runtime::Task<void> Bootstrapper::ScheduleInitializersAsync(Runtime::CancellationToken stopping) {
    // Culture data must exist before any initializer formats a date.
    Frameworks::Localization::CalendarsFix().Initialize();
    co_await m_scheduler->ScheduleAsync(std::move(stopping));
}

void Bootstrapper::InitializeDebug() {
    // The selection screen is a debug scene's; a build without it starts at once.
    if (!m_resolver.TryResolve(m_environmentSelector) || !m_environmentSelector) {
        Engine::Debug::Log("No environment selection in this build: start-up runs at once.");
        Runtime::Forget(ScheduleInitializersAsync());
        return;
    }
    m_environmentSelected = m_environmentSelector->EnvironmentSelected().Subscribe(
        [this]() { Runtime::Forget(ScheduleInitializersAsync()); });
    // Comes after the subscription, so a selection raised during Initialize is not missed.
    m_environmentSelector->Initialize();
}

void EntryPointExceptionLogger::Log(std::exception_ptr error) { Engine::Debug::LogException(error); }

}  // namespace Brask::Tezra::Bootstrap
