#include "bootstrap/diagnostics/DiagnosticsInstallers.h"

#include "bootstrap/diagnostics/DiagnosticsInitializers.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework {

void CrashesInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Frameworks::Diagnostics::Crashes::Initializers::CrashHandlerInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder
        .Register<Frameworks::Diagnostics::Crashes::Initializers::GameStateMetadataCollectorInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void CrashUtilInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder
        .Register<Frameworks::Diagnostics::Crashes::Initializers::CrashUtilInitializer>(
            Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Frameworks::Diagnostics::Crashes::Wirework
