#pragma once
// Stands for the analytics start-up until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and does no work.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "backend/BackendInitializers.h"

namespace Brask::Tezra::Analytics {

class AnalyticsInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<AnalyticsInitializer>& type) {
        type.Annotate(Bootstrap::InitializeAfter<Backend::Initializers::VantorLoginInitializer>());
    }

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::Analytics
