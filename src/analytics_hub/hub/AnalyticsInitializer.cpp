/*
 * Starts the analytics hub once login is done: it resolves the hub, hands it the cloud session,
 * publishes it as the lifecycle analytics service and has the device report sent through it.
 */
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"

#include "analytics_hub/hub/Analytics.h"
#include "backend/BackendInitializers.h"
#include "backend/session/TEZRACloud.h"
#include "backend/telemetry/DeviceTelemetry.h"
#include "bootstrap/InitializerMetadata.h"
#include "commons/system/ServiceLocator.h"

namespace Brask::Tezra::Analytics {

void AnalyticsInitializer::DescribeType(Runtime::TypeDescription<AnalyticsInitializer>& type) {
    // Init is given the cloud session, so this must run after the login initializer.
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
}

// The hub first, so that the device report already reaches the analytics service.
Runtime::Task<void> AnalyticsInitializer::InitializeAsync() {
    auto hub = m_resolver->Resolve<Hub::Analytics>();
    hub->Init(m_resolver->Resolve<Commons::Vantor::TEZRACloud>());
    ::ServiceLocator<IApplicationLifecycleAnalytics>::SetService(hub);
    m_resolver->Resolve<Telemetry::DeviceReporter>()->Report(*hub);
    // Nothing here is awaited, so the task is already complete on return.
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Analytics
