#pragma once
// A start-up unit. Every feature's start-up work implements it, is registered
// in the container under IAsyncInitializable by the feature's installer, and
// declares when it runs (see InitializerMetadata.h). The scheduler awaits one
// initializer's task before it starts the next, on the main thread; each
// initializer runs once per application start.

#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Bootstrap {

class IAsyncInitializable {
public:
    virtual ~IAsyncInitializable() = default;
    virtual Runtime::Task<void> InitializeAsync() = 0;
};

}  // namespace Brask::Tezra::Bootstrap
