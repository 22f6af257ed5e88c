/*
 * Reports the device telemetry to the analytics logger during start-up, in a unit that runs after
 * the login initializer; both services are looked up when the unit runs, not when it is built.
 */
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"

#include "backend/BackendInitializers.h"
#include "backend/telemetry/DeviceTelemetry.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"

namespace Brask::Tezra::Analytics {

void AnalyticsInitializer::DescribeType(Runtime::TypeDescription<AnalyticsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
}

Runtime::Task<void> AnalyticsInitializer::InitializeAsync() {
    m_resolver->Resolve<Telemetry::DeviceReporter>()->Report(*m_resolver->Resolve<IAnalyticsLogger>());
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Analytics
