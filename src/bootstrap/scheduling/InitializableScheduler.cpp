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
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

namespace {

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
        groups[static_cast<InitializationGroup>(group)];
    }
    std::vector<size_t> needAdditionalDependencies;
    // The exact run-time type of each registered initializer; null for a type
    // nobody described (which no InitializeAfter can name).
    std::vector<const Runtime::TypeInfo*> types;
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
            entry.Dependencies.push_back(m_initializables[i]);
            if (factory.GetInitializationGroupRecursive(*types[i], *types[i], 0) == current.Group) {
                dependsWithinGroup = true;
            }
        }
        if (current.Group == InitializationGroup::None) {
            throw Runtime::InvalidOperationException("Initializer " + current.TypeName +
                                                     " could not successfully evaluate initialization group");
        }
        if (current.Dependencies.size() != entry.Dependencies.size()) {
            throw Runtime::InvalidOperationException(
                "Initializer " + current.TypeName +
                " could not locate all dependencies attributed with InitializeAfterAttribute");
        }
        if (!dependsWithinGroup) needAdditionalDependencies.push_back(map.size());
        groups[current.Group].push_back(initializable);
        metadata.push_back(std::move(current));
        map.push_back(std::move(entry));
    }

    // An initializer without a dependency in its own group waits for the whole
    // nearest lower group that has members; what it named lies in lower
    // groups, which that group already waits for.
    for (size_t index : needAdditionalDependencies) {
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
            if (--pending[i] == 0) queue.push_back(i);
        }
    }
    if (order.size() != map.size()) {
        throw Runtime::InvalidOperationException(
            "Could not topologically sort initializables, possible circular dependency");
    }
    return order;
}

Runtime::Task<void> InitializableScheduler::ScheduleAsync(Runtime::CancellationToken stopping) {
    if (m_initializables.empty()) throw Runtime::InvalidOperationException("No initializables to schedule");
    m_reporter->InitializationStarted();
    InitializableMetadataFactory factory;
    std::vector<std::shared_ptr<IAsyncInitializable>> order = Sort(CalculateDependencyMap(factory));
    // Once the scope is gone the initializers are let go at once, even while the one awaited
    // never ends: only that one stays with its own wait.
    const Runtime::CancellationTokenRegistration letGo = stopping.Register([this, &order] {
        order.clear();
        m_initializables.clear();
    });
    for (size_t i = 0; i < order.size(); ++i) {
        stopping.ThrowIfCancellationRequested();
        const std::shared_ptr<IAsyncInitializable> initializable = order[i];
        InitializableMetadata metadata = factory.Create(initializable);
        m_reporter->InitializableStarted(metadata);
        co_await TryInitializeAsync(initializable, metadata.TypeName);
        m_reporter->InitializableCompleted(metadata);
    }
    stopping.ThrowIfCancellationRequested();
    m_reporter->InitializationComplete();
}

Runtime::Task<void> InitializableScheduler::TryInitializeAsync(std::shared_ptr<IAsyncInitializable> initializable,
                                                               std::string typeName) {
    std::exception_ptr error;
    try {
        co_await initializable->InitializeAsync();
    } catch (...) {
        error = std::current_exception();
    }
    // Awaiting is not allowed inside a handler.
    if (error) co_await m_errorHandler->HandleAsync(error, typeName);
}

}  // namespace Brask::Tezra::Bootstrap
