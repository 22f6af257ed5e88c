#pragma once
// The analytics start-up: brings the analytics hub up over the backend
// services once the backend login is done, then sends the device report
// ("player_device_status") once per launch. Client commons units start after
// it, so it is declared here; the analytics hub implements it and gives its
// own edges (DescribeType) in analytics_hub/hub/AnalyticsInitializer.cpp.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/di/IObjectResolver.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Analytics {

class AnalyticsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    explicit AnalyticsInitializer(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    static void DescribeType(Runtime::TypeDescription<AnalyticsInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

}  // namespace Brask::Tezra::Analytics
