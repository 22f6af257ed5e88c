#pragma once
// A look-up of T that asks the container on its first call rather than at construction, so two
// services that need each other can both be built: each resolves the other when it first uses
// it. A found service is kept; while T is not registered every call asks again and answers
// null. Once the scope is gone or disposed the look-up answers what it kept, or null.
//
// Threads: as the scope's resolution; the kept service is written on first use, so call it from
// one thread (the main thread).

#include <functional>
#include <memory>

#include "runtime/di/LifetimeScope.h"

namespace Runtime::DI {

template <class T>
using LateService = std::function<std::shared_ptr<T>()>;

// `resolver` is the scope a factory is handed.
template <class T>
LateService<T> LateResolve(IObjectResolver& resolver) {
    std::weak_ptr<LifetimeScope> scope;
    if (auto* lifetimeScope = dynamic_cast<LifetimeScope*>(&resolver)) scope = lifetimeScope->weak_from_this();
    auto kept = std::make_shared<std::shared_ptr<T>>();
    return [scope, kept]() -> std::shared_ptr<T> {
        if (*kept) return *kept;
        std::shared_ptr<LifetimeScope> live = scope.lock();
        if (live && !live->IsDisposed()) live->TryResolve(*kept);
        return *kept;
    };
}

}  // namespace Runtime::DI
