/*
 * Registers the device store by its interfaces. Separate instances still share their values,
 * because the store has no fields and forwards to the engine's static preferences.
 */
#include "bootstrap/commons/persistence/PersistenceInstaller.h"

#include "bootstrap/commons/persistence/PlayerPrefsObjectStore.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Commons::Persistence::Wirework {

void PersistenceInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<PlayerPrefsObjectStore>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Commons::Persistence::Wirework
