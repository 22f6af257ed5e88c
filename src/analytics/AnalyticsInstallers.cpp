#include "analytics/AnalyticsInstallers.h"

#include "analytics/AnalyticsInitializers.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Analytics::Wirework {

void AnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Analytics::Initializers::AnalyticsEventHandlerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void PlayerSupportInstaller::Install(Runtime::DI::IContainerBuilder&) {}

void RateApplicationInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Analytics::Initializers::RateApplicationInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

}  // namespace Brask::Tezra::Analytics::Wirework
