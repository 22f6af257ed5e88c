#pragma once
// The source of new GUIDs. Each thread has its own provider, a default one
// (random version-4 GUIDs) until replaced; replacing it affects the calling
// thread only, and work that continues on another thread sees that thread's
// provider. The running game never replaces it.
//
// Inside a class derived from GuidProvider, name the type Runtime::Guid in
// full: there the static member Guid() hides it.

#include <memory>

#include "runtime/Guid.h"

namespace Brask::Commons::System {

class GuidProvider {
public:
    virtual ~GuidProvider() = default;

    // A new random GUID.
    virtual Runtime::Guid GenerateNew();

    // GenerateNew of the current thread's provider.
    static Runtime::Guid NewGuid();
    // The current thread's provider.
    static std::shared_ptr<GuidProvider> Guid();
    // Installs `provider` for the current thread; null raises
    // ArgumentNullException.
    static void SetGuid(std::shared_ptr<GuidProvider> provider);
    // Installs a new default provider for the current thread.
    static void Reset();
};

}  // namespace Brask::Commons::System
