/*
 * Computes the whole running order first and then awaits the initializers one by one.
 * CalculateDependencyMap turns class-level declarations into lists of objects, Sort flattens them,
 * and ScheduleAsync runs the result through TryInitializeAsync while telling the reporter about
 * each start and end. One factory serves both the map and the run, so the metadata is looked up
 * again without another walk. A stop callback shares the coroutine's locals and m_stopped with the
 * running loop, which makes the order of its steps important.
 */
#include "bootstrap/scheduling/InitializableScheduler.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <map>
#include <string>
#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/reporting/InitializationReporter.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "bootstrap/scheduling/InitializationErrorHandler.h"
#include "runtime/Exception.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

namespace {

// An exception_ptr does not reveal its type, so the error is rethrown here and sorted by the
// handler that catches it.
bool IsCancellation(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const Runtime::OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

// Compares objects, not classes: two objects of one class both stay. A null entry makes the
// constructor throw.
std::vector<std::shared_ptr<IAsyncInitializable>> InitializableSchedulerDistinct(
    std::vector<std::shared_ptr<IAsyncInitializable>> all) {
    std::vector<std::shared_ptr<IAsyncInitializable>> distinct;
    for (auto& initializable : all) {
        if (!initializable) throw Runtime::ArgumentNullException("initializables");
        if (std::find(distinct.begin(), distinct.end(), initializable) == distinct.end()) {
            distinct.push_back(std::move(initializable));
        }
    }
    return distinct;
}

}  // namespace

InitializableScheduler::InitializableScheduler(std::vector<std::shared_ptr<IAsyncInitializable>> initializables,
                                               std::shared_ptr<InitializationErrorHandler> errorHandler,
                                               std::shared_ptr<InitializationReporter> reporter)
    : m_initializables(InitializableSchedulerDistinct(std::move(initializables))),
      m_errorHandler(std::move(errorHandler)),
      m_reporter(std::move(reporter)) {}

InitializableScheduler::~InitializableScheduler() = default;

std::vector<InitializableScheduler::DependencyEntry> InitializableScheduler::CalculateDependencyMap(
    InitializableMetadataFactory& factory) {
    std::vector<DependencyEntry> map;
    std::vector<InitializableMetadata> metadata;
    // Members of each group, in registration order.
    std::map<InitializationGroup, std::vector<std::shared_ptr<IAsyncInitializable>>> groups;
    for (int32_t group = static_cast<int32_t>(InitializationGroup::EarlyInitialization);
         group <= static_cast<int32_t>(InitializationGroup::LateInitialization); ++group) {
        // Indexing creates an empty member list for each group in the range.
        groups[static_cast<InitializationGroup>(group)];
    }
    std::vector<size_t> needAdditionalDependencies;
    // The exact run-time type of each registered initializer; null for a type
    // nobody described (which no InitializeAfter can name).
    std::vector<const Runtime::TypeInfo*> types;
    // Collected before the main loop so that a dependency is found even when it is registered
    // after the initializer that names it.
    for (const auto& initializable : m_initializables) types.push_back(DeclarationOf(*initializable).Type);

    for (const auto& initializable : m_initializables) {
        InitializableMetadata current = factory.Create(initializable);
        DependencyEntry entry{initializable, {}};
        bool dependsWithinGroup = false;
        for (size_t i = 0; i < m_initializables.size(); ++i) {
            if (types[i] == nullptr || std::find(current.Dependencies.begin(), current.Dependencies.end(), types[i]) ==
                                           current.Dependencies.end()) {
                continue;
            }
            // Each registered object of a named class is added, so a class registered twice gives
            // two entries for one name.
            entry.Dependencies.push_back(m_initializables[i]);
            // A dependency's group can't be higher than the current one, because the current group
            // is the maximum over its dependencies. Anything not equal is therefore lower.
            if (factory.GetInitializationGroupRecursive(*types[i], *types[i], 0) == current.Group) {
                dependsWithinGroup = true;
            }
        }
        if (current.Group == InitializationGroup::None) {
            throw Runtime::InvalidOperationException("Initializer " + current.TypeName +
                                                     " could not successfully evaluate initialization group");
        }
        // Naming two classes of which one is registered gives 2 against 1. Naming one class that
        // is registered twice gives 1 against 2.
        if (current.Dependencies.size() != entry.Dependencies.size()) {
            throw Runtime::InvalidOperationException(
                "Initializer " + current.TypeName +
                " could not locate all dependencies attributed with InitializeAfterAttribute");
        }
        // Taken before the entry is appended, so the number is this initializer's index in both
        // `map` and `metadata`.
        if (!dependsWithinGroup) needAdditionalDependencies.push_back(map.size());
        groups[current.Group].push_back(initializable);
        metadata.push_back(std::move(current));
        map.push_back(std::move(entry));
    }

    // An initializer without a dependency in its own group waits for the whole
    // nearest lower group that has members; what it named lies in lower
    // groups, which that group already waits for.
    for (size_t index : needAdditionalDependencies) {
        // Walks down past empty groups and stops at the first with members. If no lower group has
        // any, the dependency list stays empty and the initializer can be placed straight away.
        for (int32_t group = static_cast<int32_t>(metadata[index].Group) - 1;
             group >= static_cast<int32_t>(InitializationGroup::EarlyInitialization); --group) {
            const auto& members = groups[static_cast<InitializationGroup>(group)];
            if (!members.empty()) {
                map[index].Dependencies = members;
                break;
            }
        }
    }
    return map;
}

std::vector<std::shared_ptr<IAsyncInitializable>> InitializableScheduler::Sort(
    const std::vector<DependencyEntry>& map) {
    // Counts what each entry still waits for. With A free, B after A, and C after A and B, the
    // counts are 0, 1, 2; placing A makes them 0, 0, 1 and frees B, and placing B frees C.
    std::vector<size_t> pending(map.size());
    std::deque<size_t> queue;
    for (size_t i = 0; i < map.size(); ++i) {
        pending[i] = map[i].Dependencies.size();
        if (pending[i] == 0) queue.push_back(i);
    }
    std::vector<std::shared_ptr<IAsyncInitializable>> order;
    while (!queue.empty()) {
        size_t placed = queue.front();
        queue.pop_front();
        order.push_back(map[placed].Initializable);
        for (size_t i = 0; i < map.size(); ++i) {
            const auto& dependencies = map[i].Dependencies;
            if (std::find(dependencies.begin(), dependencies.end(), map[placed].Initializable) == dependencies.end()) {
                continue;
            }
            // Drops by one per placed object, so a dependency list must not hold the same object
            // twice, or its count would never reach zero.
            if (--pending[i] == 0) queue.push_back(i);
        }
    }
    // Members of a cycle, and whatever waits for them, never reach zero and so are absent from the
    // order.
    if (order.size() != map.size()) {
        throw Runtime::InvalidOperationException(
            "Could not topologically sort initializables, possible circular dependency");
    }
    return order;
}

Runtime::Task<void> InitializableScheduler::ScheduleAsync(Runtime::CancellationToken stopping) {
    if (m_initializables.empty()) throw Runtime::InvalidOperationException("No initializables to schedule");
    // Started before the order is worked out, so the reported total includes that work.
    m_reporter->InitializationStarted();
    InitializableMetadataFactory factory;
    std::vector<std::shared_ptr<IAsyncInitializable>> order = Sort(CalculateDependencyMap(factory));
    std::shared_ptr<IAsyncInitializable> awaited;
    // Once the scope is gone the initializers are let go at once, and the one awaited is told to
    // end its waits. Disposing it may end this very frame (and the owner of this scheduler), so
    // it comes last and touches nothing of theirs.
    const Runtime::CancellationTokenRegistration letGo = stopping.Register([this, &order, &awaited] {
        // Set before Dispose, because disposing may resume TryInitializeAsync at once, and that
        // method reads the flag to tell a stop from a failure.
        m_stopped = true;
        order.clear();
        m_initializables.clear();
        // Moved into a local of the callback, so the object stays alive through Dispose even if
        // the coroutine frame holding `awaited` is destroyed meanwhile. Between two initializers
        // this is null, the cast gives null and nothing is disposed.
        const std::shared_ptr<IAsyncInitializable> unit = std::move(awaited);
        if (auto* disposable = dynamic_cast<Runtime::IDisposable*>(unit.get())) disposable->Dispose();
    });
    for (size_t i = 0; i < order.size(); ++i) {
        stopping.ThrowIfCancellationRequested();
        // A copy rather than a reference into `order`, which the stop callback may clear during
        // the await.
        const std::shared_ptr<IAsyncInitializable> initializable = order[i];
        InitializableMetadata metadata = factory.Create(initializable);
        m_reporter->InitializableStarted(metadata);
        awaited = initializable;
        // Also returns normally when the initializer failed and the error handler finished. The
        // initializer is then reported as completed, and its time includes the handler's.
        co_await TryInitializeAsync(initializable, metadata.TypeName);
        // Cleared so that a later stop does not dispose an initializer that has already finished.
        awaited.reset();
        m_reporter->InitializableCompleted(metadata);
    }
    // A stop during an await empties `order`, which ends the loop as if all were done. This check
    // keeps such a run from being reported complete.
    stopping.ThrowIfCancellationRequested();
    m_reporter->InitializationComplete();
}

// Takes its arguments by value, so the coroutine frame owns them across each suspension. Only a
// cancellation after the stop is passed on; one that arises without a stop goes to the error
// handler like other errors.
Runtime::Task<void> InitializableScheduler::TryInitializeAsync(std::shared_ptr<IAsyncInitializable> initializable,
                                                               std::string typeName) {
    std::exception_ptr error;
    try {
        co_await initializable->InitializeAsync();
    } catch (...) {
        error = std::current_exception();
    }
    // A unit that ends cancelled because start-up stops has not failed: the stop goes on up.
    if (error && m_stopped && IsCancellation(error)) std::rethrow_exception(error);
    // Awaiting is not allowed inside a handler.
    if (error) co_await m_errorHandler->HandleAsync(error, typeName);
}

}  // namespace Brask::Tezra::Bootstrap
