#pragma once
// The container's entry point: once the root container is built it runs
// every initializer through the scheduler, with the engine's background
// loading at high priority for the length of start-up. A configuration
// error of the scheduler faults StartAsync and so reaches the container's
// entry-point exception handler (EntryPointExceptionLogger).
//
// Main thread only. Runs once per application start.

#include <exception>
#include <memory>
#include <tuple>

#include "runtime/Event.h"
#include "runtime/di/EntryPoints.h"
#include "runtime/di/Fwd.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Bootstrap {

class InitializableScheduler;
namespace Environments {
class EnvironmentSelectorPresenter;
}

class Bootstrapper final : public Runtime::DI::IAsyncStartable {
public:
    using Dependencies = std::tuple<std::shared_ptr<InitializableScheduler>, Runtime::DI::IObjectResolver&>;

    Bootstrapper(std::shared_ptr<InitializableScheduler> scheduler, Runtime::DI::IObjectResolver& resolver);
    ~Bootstrapper() override;

    Runtime::Task<void> StartAsync(Runtime::CancellationToken cancellationToken) override;
    // Stops between two initializers once `stopping` is cancelled (the
    // application's scope went).
    Runtime::Task<void> ScheduleInitializersAsync(Runtime::CancellationToken stopping = {});
    // The debug start: the environment selection screen first, start-up once
    // an environment is chosen.
    void InitializeDebug();

private:
    std::shared_ptr<InitializableScheduler> m_scheduler;
    Runtime::DI::IObjectResolver& m_resolver;
    std::shared_ptr<Environments::EnvironmentSelectorPresenter> m_environmentSelector;
    Runtime::Connection m_environmentSelected;
};

// Writes what escapes an entry point to the engine's error log.
class EntryPointExceptionLogger final {
public:
    static void Log(std::exception_ptr error);
};

}  // namespace Brask::Tezra::Bootstrap
