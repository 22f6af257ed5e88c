#pragma once
// What a container drives itself. Types registered as entry points
// (IContainerBuilder::RegisterEntryPoint) are resolved when their scope is
// built, in registration order, and each is started: Start() for an
// IStartable, then StartAsync() for an IAsyncStartable. The scope's Tick()
// calls every entry point that is an ITickable, in registration order.
// Everything here runs on the thread that builds or ticks the scope.

#include "runtime/tasks/Fwd.h"

namespace Runtime::DI {

class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

// Started without being awaited. The token is cancelled when the scope is
// disposed. A fault reaches the scope's entry-point exception handler.
class IAsyncStartable {
public:
    virtual ~IAsyncStartable() = default;
    virtual Task<void> StartAsync(CancellationToken cancellationToken) = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    // Once per frame.
    virtual void Tick() = 0;
};

}  // namespace Runtime::DI
