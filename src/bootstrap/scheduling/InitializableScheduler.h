#pragma once
// Runs every registered initializer once, one after another, in an order
// fixed before the first one starts.
//
// Order: each initializer waits for the initializers its class names with
// InitializeAfter. One that names none in its own effective group waits
// instead for the whole nearest lower group that has members, so each group
// starts only after the groups below it. The order is a topological sort
// with a first-in-first-out queue: first the initializers that wait for
// nothing, in registration order; then each as the last thing it waits for
// is placed, in registration order among those freed together.
//
// Configuration errors (a class without annotations, a cycle, a group that
// works out as None, a dependency that is not registered or is registered
// twice, no initializers at all) fault ScheduleAsync before any initializer
// runs. An initializer that fails goes to the error handler, and the next one
// starts once the handler is done: its dependants still run. An error of the
// handler itself faults ScheduleAsync; nothing after it runs.
//
// `stopping` ends start-up between two initializers (the task is cancelled):
// once the application's scope is gone nothing more may start in it, and a
// stopped start-up is never reported complete. The initializers are let go at
// the stop, and the one awaited then is disposed when it is a Runtime::
// IDisposable (the scheduler resolved it, so it owns it): its waits end, and
// the cancellation they end with stops start-up instead of going to the error
// handler. An awaited one that cannot be disposed and never ends keeps only
// itself alive.
//
// One scheduler per run. Main thread only; initializers never overlap.

#include <memory>
#include <tuple>
#include <vector>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializationGroup.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Bootstrap {

class InitializableMetadataFactory;
class InitializationErrorHandler;
class InitializationReporter;

class InitializableScheduler {
public:
    using Dependencies =
        std::tuple<std::vector<std::shared_ptr<IAsyncInitializable>>, std::shared_ptr<InitializationErrorHandler>,
                   std::shared_ptr<InitializationReporter>>;

    // `initializables` as the container lists them (registration order); an
    // object listed twice runs once.
    InitializableScheduler(std::vector<std::shared_ptr<IAsyncInitializable>> initializables,
                           std::shared_ptr<InitializationErrorHandler> errorHandler,
                           std::shared_ptr<InitializationReporter> reporter);
    ~InitializableScheduler();

    Runtime::Task<void> ScheduleAsync(Runtime::CancellationToken stopping = {});

    // Each initializer (registration order) with what must finish before it
    // starts (registration order).
    struct DependencyEntry {
        std::shared_ptr<IAsyncInitializable> Initializable;
        std::vector<std::shared_ptr<IAsyncInitializable>> Dependencies;
    };
    std::vector<DependencyEntry> CalculateDependencyMap(InitializableMetadataFactory& factory);
    // The running order over a dependency map.
    static std::vector<std::shared_ptr<IAsyncInitializable>> Sort(const std::vector<DependencyEntry>& map);

    Runtime::Task<void> TryInitializeAsync(std::shared_ptr<IAsyncInitializable> initializable, std::string typeName);

private:
    std::vector<std::shared_ptr<IAsyncInitializable>> m_initializables;
    std::shared_ptr<InitializationErrorHandler> m_errorHandler;
    std::shared_ptr<InitializationReporter> m_reporter;
    bool m_stopped = false;
};

}  // namespace Brask::Tezra::Bootstrap
