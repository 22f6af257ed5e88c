/*
 * Binds the storage that answers "prod" to its interface as a singleton, so users of
 * IEnvironmentDataStorage in one container share a single instance.
 */
#include "bootstrap/environments/EnvironmentInstaller.h"

#include "bootstrap/environments/IEnvironmentDataStorage.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Bootstrap::Environments::Wirework {

void EnvironmentInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<EnvironmentDataStorage>(Runtime::DI::Lifetime::Singleton).As<IEnvironmentDataStorage>();
}

}  // namespace Brask::Tezra::Bootstrap::Environments::Wirework
