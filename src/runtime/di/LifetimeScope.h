#pragma once
// A built container scope: resolves its own registrations and those of the
// scopes above it, owns the singletons registered in it and the scoped
// instances resolved through it, and disposes them (IDisposable) when it is
// disposed, newest first. Transients and registered instances are never
// disposed by a scope: whoever resolves a transient owns it.
//
// Ownership: a scope keeps its parent alive. Disposing a scope first disposes
// its child scopes that are still alive; resolving from a disposed scope
// throws ObjectDisposedException. Destroying a scope disposes it.
//
// Threads: resolution is safe from any thread (see IObjectResolver.h);
// CreateScope, Tick and Dispose belong to the thread that drives the
// container (the main thread).

#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/IDisposable.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Runtime::DI {

class LifetimeScope final : public IObjectResolver,
                            public IDisposable,
                            public std::enable_shared_from_this<LifetimeScope> {
    struct Key {};  // only the builder creates scopes

    struct State;

public:
    LifetimeScope(Key, std::unique_ptr<State> state);
    ~LifetimeScope() override;
    LifetimeScope(const LifetimeScope&) = delete;
    LifetimeScope& operator=(const LifetimeScope&) = delete;

    std::shared_ptr<void> ResolveService(const TypeInfo& service) override;
    bool TryResolveService(const TypeInfo& service, std::shared_ptr<void>& instance) override;
    std::vector<std::shared_ptr<void>> ResolveAllServices(const TypeInfo& service) override;

    // A child scope with the registrations `configure` adds (which come after
    // this scope's in resolution order), its entry points started. The child
    // uses this scope's entry-point exception handler unless it sets its own.
    std::shared_ptr<LifetimeScope> CreateScope(const std::function<void(IContainerBuilder&)>& configure = {});

    // Null for a root scope.
    const std::shared_ptr<LifetimeScope>& Parent() const;

    // Calls Tick() of every entry point of this scope that is an ITickable,
    // in registration order. An error goes to the entry-point exception
    // handler, or, without one, to the caller.
    void Tick();

    // Disposes the child scopes, then the instances this scope owns, newest
    // first. Every instance is disposed even when some fail; their errors
    // then follow as one AggregateException. Calls after the first do nothing.
    void Dispose() override;
    bool IsDisposed() const;

private:
    friend class ContainerBuilder;
    struct Found;

    static std::shared_ptr<LifetimeScope> Create(std::shared_ptr<LifetimeScope> parent,
                                                 std::vector<std::unique_ptr<Detail::Registration>> registrations,
                                                 std::function<void(std::exception_ptr)> entryPointExceptionHandler);
    void StartEntryPoints();
    void ReportEntryPointError(std::exception_ptr error);
    bool Find(const TypeInfo& service, Found& found);
    std::shared_ptr<void> InstanceOf(const Detail::Registration& registration, LifetimeScope& registeringScope);
    std::shared_ptr<void> Cached(const Detail::Registration& registration);
    std::shared_ptr<void> Make(const Detail::Registration& registration);
    void ThrowIfDisposed() const;

    std::unique_ptr<State> m_state;
};

}  // namespace Runtime::DI
