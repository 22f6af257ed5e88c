/*
 * Resolves services through a chain of scopes and drives their entry points. A look-up walks from
 * the asking scope towards the root, and the registration's lifetime then decides whether an
 * instance comes from a scope's cache or straight from the factory. Scopes of one container share
 * a Tree, whose mutex serializes resolution and whose stack exposes cycles. Create indexes the
 * registrations and then starts the entry points; Dispose ends the children, cancels the start
 * token and disposes the owned instances, newest first.
 */
#include "runtime/di/LifetimeScope.h"

#include <algorithm>
#include <iostream>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "runtime/Exception.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/FireAndForget.h"
#include "runtime/tasks/Task.h"

namespace Runtime::DI {

namespace {

// Shared by every scope of one container: resolutions are serialized, and the
// registrations being made on the resolving thread are tracked so that a
// cycle is reported instead of recursing forever.
struct Tree {
    // Recursive, because a factory resolves its dependencies on the same thread while the outer
    // resolution still holds the lock.
    std::recursive_mutex mutex;
    std::vector<const Detail::Registration*> resolving;
};

std::string LifetimeScopeNameOf(const Detail::Registration& registration) {
    return registration.implementation->FullName();
}

class ResolvingGuard {
public:
    // If A is building B and B is building C, a request by C for B throws with the path B -> C ->
    // B; A is not part of the cycle. The push comes last because a constructor that throws gets no
    // destructor call, so nothing would pop the entry.
    ResolvingGuard(Tree& tree, const Detail::Registration& registration) : m_tree(tree) {
        auto& chain = tree.resolving;
        auto cycle = std::find(chain.begin(), chain.end(), &registration);
        if (cycle != chain.end()) {
            std::string path;
            for (auto it = cycle; it != chain.end(); ++it) path += LifetimeScopeNameOf(**it) + " -> ";
            path += LifetimeScopeNameOf(registration);
            throw InvalidOperationException("Circular dependency detected while resolving " +
                                            LifetimeScopeNameOf(registration) + ": " + path + ".");
        }
        chain.push_back(&registration);
    }
    // Guards nest, so the last element is this guard's own, even when a factory throws.
    ~ResolvingGuard() { m_tree.resolving.pop_back(); }
    ResolvingGuard(const ResolvingGuard&) = delete;
    ResolvingGuard& operator=(const ResolvingGuard&) = delete;

private:
    Tree& m_tree;
};

// One answer to a service type. The registration is owned by the State that holds this entry.
struct ServiceEntry {
    const Detail::Registration* registration;
    Runtime::Detail::Upcast upcast;
};

// Follows an entry point's StartAsync to its end. `owner` keeps the entry
// point alive while its task runs: a transient one has no other owner.
// Cancellation is a normal end; an error goes to the handler, or, without
// one, faults this task, whose error Forget logs.
Task<void> ObserveStart([[maybe_unused]] std::shared_ptr<void> owner, Task<void> started,
                        std::function<void(std::exception_ptr)> handler) {
    try {
        co_await started;
    } catch (const OperationCanceledException&) {
    } catch (...) {
        if (!handler) throw;
        // The handler is this coroutine's own copy, so it can still be called after the scope is
        // gone.
        handler(std::current_exception());
    }
}

}  // namespace

struct LifetimeScope::State {
    std::shared_ptr<Tree> tree;
    // Owning, while the children are held weakly: a child keeps its ancestors alive without
    // forming an ownership cycle.
    std::shared_ptr<LifetimeScope> parent;
    std::vector<std::unique_ptr<Detail::Registration>> registrations;
    // Keyed by the address of the type description. Each list is in registration order, so its
    // last entry answers a single resolve.
    std::unordered_map<const TypeInfo*, std::vector<ServiceEntry>> services;
    std::function<void(std::exception_ptr)> entryPointExceptionHandler;

    // Singletons registered here and scoped instances resolved here.
    std::unordered_map<const Detail::Registration*, std::shared_ptr<void>> instances;
    // Creation order; disposed in reverse.
    std::vector<std::pair<std::shared_ptr<void>, IDisposable*>> disposables;
    std::vector<std::pair<std::shared_ptr<void>, ITickable*>> tickables;
    std::vector<std::weak_ptr<LifetimeScope>> children;
    // Given to every StartAsync; cancelled when the scope is disposed.
    CancellationTokenSource stopping;
    bool disposed = false;
};

struct LifetimeScope::Found {
    const Detail::Registration* registration = nullptr;
    LifetimeScope* scope = nullptr;  // the scope that holds the registration
    Runtime::Detail::Upcast upcast = nullptr;
};

LifetimeScope::LifetimeScope(Key, std::unique_ptr<State> state) : m_state(std::move(state)) {
    // The index points at the heap records themselves, so no registration may be removed while the
    // scope lives.
    for (const auto& registration : m_state->registrations) {
        if (registration->services.empty()) {
            m_state->services[registration->self.service].push_back({registration.get(), registration->self.upcast});
        }
        for (const auto& mapping : registration->services) {
            m_state->services[mapping.service].push_back({registration.get(), mapping.upcast});
        }
    }
}

LifetimeScope::~LifetimeScope() {
    try {
        Dispose();
    } catch (const std::exception& error) {
        // A destructor cannot pass the error on; say what was lost.
        std::cerr << "LifetimeScope: disposing a destroyed scope failed: " << MessageOf(error) << std::endl;
    }
}

std::shared_ptr<LifetimeScope> LifetimeScope::Create(
    std::shared_ptr<LifetimeScope> parent, std::vector<std::unique_ptr<Detail::Registration>> registrations,
    std::function<void(std::exception_ptr)> entryPointExceptionHandler) {
    auto state = std::make_unique<State>();
    if (parent) {
        state->tree = parent->m_state->tree;
        // An inherited handler is copied at creation. Both this and the tree must be read before
        // parent is moved away below.
        if (!entryPointExceptionHandler) entryPointExceptionHandler = parent->m_state->entryPointExceptionHandler;
    } else {
        state->tree = std::make_shared<Tree>();
    }
    state->parent = std::move(parent);
    state->registrations = std::move(registrations);
    state->entryPointExceptionHandler = std::move(entryPointExceptionHandler);
    auto scope = std::make_shared<LifetimeScope>(Key{}, std::move(state));
    // Runs only once a shared_ptr owns the scope, since an entry point may create child scopes,
    // which needs shared_from_this. If an error escapes, the local pointer is released, and with
    // the last owner gone the destructor disposes what was already built.
    scope->StartEntryPoints();
    return scope;
}

const std::shared_ptr<LifetimeScope>& LifetimeScope::Parent() const { return m_state->parent; }

bool LifetimeScope::IsDisposed() const {
    std::lock_guard lock(m_state->tree->mutex);
    return m_state->disposed;
}

// Takes no lock itself; callers hold the tree's mutex.
void LifetimeScope::ThrowIfDisposed() const {
    if (m_state->disposed) throw ObjectDisposedException("LifetimeScope");
}

// The nearest scope that knows the service wins, and in it the last registration. With X in the
// parent and Y, then Z in the child, the child finds Z and the parent finds X. On false, found is
// left untouched.
bool LifetimeScope::Find(const TypeInfo& service, Found& found) {
    for (LifetimeScope* scope = this; scope != nullptr; scope = scope->m_state->parent.get()) {
        auto entries = scope->m_state->services.find(&service);
        if (entries != scope->m_state->services.end() && !entries->second.empty()) {
            const ServiceEntry& last = entries->second.back();
            found = {last.registration, scope, last.upcast};
            return true;
        }
    }
    return false;
}

// The guard covers the whole factory call, so nested requests see this registration as under
// construction. The factory must not be empty; InstanceOf checks that first.
std::shared_ptr<void> LifetimeScope::Make(const Detail::Registration& registration) {
    ResolvingGuard guard(*m_state->tree, registration);
    return registration.factory(*this);
}

// The scope this is called on becomes the owner of the instance. If the factory throws, nothing is
// stored and the next request tries again; a null result is stored like any other.
std::shared_ptr<void> LifetimeScope::Cached(const Detail::Registration& registration) {
    ThrowIfDisposed();
    auto known = m_state->instances.find(&registration);
    if (known != m_state->instances.end()) return known->second;
    auto instance = Make(registration);
    // The factory may have disposed this scope meanwhile; keep nothing then.
    ThrowIfDisposed();
    m_state->instances.emplace(&registration, instance);
    if (registration.disposable && instance) {
        if (IDisposable* disposable = registration.disposable(instance)) {
            // Dependencies made during Make are recorded before the object that needed them. If A
            // needs B in the same scope, the list reads B, A, and reverse disposal ends A while B
            // is still usable.
            m_state->disposables.emplace_back(instance, disposable);
        }
    }
    return instance;
}

std::shared_ptr<void> LifetimeScope::InstanceOf(const Detail::Registration& registration,
                                                LifetimeScope& registeringScope) {
    ThrowIfDisposed();
    // Without a factory this is a registered instance: it is answered directly and never enters
    // the cache or the disposal list.
    if (!registration.factory) return registration.instance;
    switch (registration.lifetime) {
        case Lifetime::Singleton:
            // The registering scope also acts as the resolver, so a singleton first requested
            // through a child does not pick up the child's registrations.
            return registeringScope.Cached(registration);
        case Lifetime::Scoped:
            return Cached(registration);
        case Lifetime::Transient:
            break;
    }
    return Make(registration);
}

std::shared_ptr<void> LifetimeScope::ResolveService(const TypeInfo& service) {
    std::lock_guard lock(m_state->tree->mutex);
    ThrowIfDisposed();
    Found found;
    if (!Find(service, found)) {
        std::string message = "No registration for type " + service.FullName() + ".";
        const auto& chain = m_state->tree->resolving;
        // The last element is the registration whose factory is making this request.
        if (!chain.empty()) message += " It is required by " + LifetimeScopeNameOf(*chain.back()) + ".";
        throw InvalidOperationException(std::move(message));
    }
    // Instances are kept as pointers to the implementation type. The cast is made for each answer
    // because a base can lie at another address within the object.
    return found.upcast(InstanceOf(*found.registration, *found.scope));
}

bool LifetimeScope::TryResolveService(const TypeInfo& service, std::shared_ptr<void>& instance) {
    std::lock_guard lock(m_state->tree->mutex);
    ThrowIfDisposed();
    // Emptied before the look-up, so a factory that throws does not leave the caller with an old
    // service.
    instance.reset();
    Found found;
    if (!Find(service, found)) return false;
    instance = found.upcast(InstanceOf(*found.registration, *found.scope));
    return true;
}

std::vector<std::shared_ptr<void>> LifetimeScope::ResolveAllServices(const TypeInfo& service) {
    std::lock_guard lock(m_state->tree->mutex);
    ThrowIfDisposed();
    std::vector<LifetimeScope*> chain;
    // Gathered from this scope outward and then read backwards, which gives root, parent, child.
    // Unlike in Find, inner registrations do not hide outer ones.
    for (LifetimeScope* scope = this; scope != nullptr; scope = scope->m_state->parent.get()) chain.push_back(scope);
    std::vector<std::shared_ptr<void>> result;
    for (auto scope = chain.rbegin(); scope != chain.rend(); ++scope) {
        auto entries = (*scope)->m_state->services.find(&service);
        if (entries == (*scope)->m_state->services.end()) continue;
        for (const auto& entry : entries->second) {
            // InstanceOf runs on the asking scope, so a scoped service registered in a parent
            // still gets its instance here.
            result.push_back(entry.upcast(InstanceOf(*entry.registration, **scope)));
        }
    }
    return result;
}

std::shared_ptr<LifetimeScope> LifetimeScope::CreateScope(const std::function<void(IContainerBuilder&)>& configure) {
    {
        // The lock covers just this check; configure and the child's Start calls run without this
        // function holding it.
        std::lock_guard lock(m_state->tree->mutex);
        ThrowIfDisposed();
    }
    ContainerBuilder builder;
    if (configure) configure(builder);
    auto child = builder.Build(shared_from_this());
    std::lock_guard lock(m_state->tree->mutex);
    // Pruning at each new child keeps the list from growing with scopes that are already gone.
    std::erase_if(m_state->children, [](const std::weak_ptr<LifetimeScope>& scope) { return scope.expired(); });
    m_state->children.push_back(child);
    return child;
}

// Returns only if a handler took the error, and the callers then go on with the next entry point.
// Otherwise the error leaves StartEntryPoints or Tick.
void LifetimeScope::ReportEntryPointError(std::exception_ptr error) {
    if (!m_state->entryPointExceptionHandler) std::rethrow_exception(error);
    m_state->entryPointExceptionHandler(std::move(error));
}

void LifetimeScope::StartEntryPoints() {
    for (const auto& registration : m_state->registrations) {
        if (!registration->entryPoint) continue;
        std::shared_ptr<void> instance;
        try {
            {
                std::lock_guard lock(m_state->tree->mutex);
                // Taken by registration rather than through Find, so an entry point starts even if
                // a later registration answers the same service.
                instance = InstanceOf(*registration, *this);
            }
            if (registration->startable) registration->startable(instance)->Start();
        } catch (...) {
            ReportEntryPointError(std::current_exception());
            // An entry point that failed here is neither started asynchronously nor ticked.
            continue;
        }
        if (registration->asyncStartable) {
            Task<void> started;
            try {
                started = registration->asyncStartable(instance)->StartAsync(m_state->stopping.Token());
            } catch (...) {
                // Thrown before the first suspension of a StartAsync that is not a coroutine.
                ReportEntryPointError(std::current_exception());
                continue;
            }
            // Not awaited, so the next entry point starts at once. A fault inside this task is
            // handled there, and the entry point is still ticked.
            Forget(ObserveStart(instance, std::move(started), m_state->entryPointExceptionHandler));
        }
        if (registration->tickable) {
            std::lock_guard lock(m_state->tree->mutex);
            m_state->tickables.emplace_back(instance, registration->tickable(instance));
        }
    }
}

void LifetimeScope::Tick() {
    // Indexed, and each entry held while it runs: a Tick may dispose the scope.
    for (size_t i = 0;; ++i) {
        std::pair<std::shared_ptr<void>, ITickable*> entry;
        {
            std::lock_guard lock(m_state->tree->mutex);
            // The size is read again on each round: after a Dispose the list is empty and the loop
            // ends here.
            if (i >= m_state->tickables.size()) return;
            entry = m_state->tickables[i];
        }
        try {
            entry.second->Tick();
        } catch (...) {
            // With a handler the remaining entries still run; without one the error ends this
            // round of ticks.
            ReportEntryPointError(std::current_exception());
        }
    }
}

void LifetimeScope::Dispose() {
    std::vector<std::exception_ptr> errors;
    std::lock_guard lock(m_state->tree->mutex);
    if (m_state->disposed) return;
    // Set before any teardown, so a nested Dispose returns at once and services being disposed can
    // no longer resolve from this scope. Errors are collected so that one failure does not stop
    // the rest.
    m_state->disposed = true;
    // Children go first, as their services may still use singletons held here.
    for (auto child = m_state->children.rbegin(); child != m_state->children.rend(); ++child) {
        if (auto scope = child->lock()) {
            try {
                scope->Dispose();
            } catch (...) {
                errors.push_back(std::current_exception());
            }
        }
    }
    m_state->children.clear();
    try {
        // Cancelled before the services are disposed, so callbacks on the token run while those
        // are still usable.
        m_state->stopping.Cancel();
    } catch (...) {
        errors.push_back(std::current_exception());
    }
    for (auto entry = m_state->disposables.rbegin(); entry != m_state->disposables.rend(); ++entry) {
        try {
            entry->second->Dispose();
        } catch (...) {
            errors.push_back(std::current_exception());
        }
    }
    // References are dropped only after every Dispose call has run, so the objects stay allocated
    // while others shut down.
    m_state->tickables.clear();
    m_state->disposables.clear();
    m_state->instances.clear();
    if (!errors.empty()) throw AggregateException(std::move(errors));
}

}  // namespace Runtime::DI
