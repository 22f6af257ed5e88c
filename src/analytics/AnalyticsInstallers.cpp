#include "analytics/AnalyticsInstallers.h"

#include "analytics/AnalyticsInitializers.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "analytics/core/AnalyticsEvent.h"
#include "analytics/core/PlayerStateAnalyticsPlugins.h"
#include "analytics/core/PopupAnalytics.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::Analytics::Wirework {

void AnalyticsInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Analytics::Initializers::AnalyticsEventHandlerInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<AnalyticsContextService>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    // The container's popup analytics have no entry-point provider: their callers always name one.
    builder.Register<PopupAnalytics>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
    builder.Register<AnalyticsEventFactory>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
    builder.Register<PlayerStateAnalyticsPluginProvider>(Runtime::DI::Lifetime::Singleton).AsImplementedInterfaces();
}

void PlayerSupportInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::Analytics::Wirework
