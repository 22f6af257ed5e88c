/*
 * Registers the service as a singleton, so that the initializer that starts it and the code that
 * reads its parameters share one instance. The initializer is registered only under its
 * interfaces.
 */
#include "bootstrap/deeplinks/DeepLinkInstaller.h"

#include "bootstrap/deeplinks/DeepLinkInitializer.h"
#include "bootstrap/deeplinks/DeepLinkService.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Bootstrap::Wirework {

void DeepLinkInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<DeepLinkService>(Runtime::DI::Lifetime::Singleton).AsSelf();
    builder.Register<DeepLinkInitializer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Bootstrap::Wirework
