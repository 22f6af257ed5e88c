#include "bootstrap/ports/analytics/AnalyticsInitializer.h"

#include "backend/BackendInitializers.h"
#include "bootstrap/InitializerMetadata.h"

namespace Brask::Tezra::Analytics {

void AnalyticsInitializer::DescribeType(Runtime::TypeDescription<AnalyticsInitializer>& type) {
    type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
}

}  // namespace Brask::Tezra::Analytics
