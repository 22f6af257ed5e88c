/*
 * Adds two registrations to the container: a shared logger reached through its interfaces, and an
 * enabler requested by its own type.
 */
#include "bootstrap/commons/logging/LoggingInstaller.h"

#include "bootstrap/commons/logging/KXDebugLogger.h"
#include "bootstrap/commons/logging/VantorInternalLogger.h"
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Logging::Wirework {

void LoggingInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<KXDebugLogger>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    // A new enabler per request loses nothing, since the choice lives in the object store and the
    // SDK, not in the enabler.
    builder.Register<Vantor::VantorLoggerEnabler>(Runtime::DI::Lifetime::Transient).AsSelf();
}

}  // namespace Brask::Tezra::Commons::Logging::Wirework
