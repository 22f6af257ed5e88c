#pragma once
// Stands for the analytics start-up until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and sends the device report
// once per launch (analytics/AnalyticsInitializer.cpp). Client commons
// units start after it, so it is declared here; the analytics subsystem, which
// implements it, gives its own edges (DescribeType) in analytics/AnalyticsInitializer.cpp.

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
