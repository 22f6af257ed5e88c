#pragma once
// Stands for the tutorial funnel's initializer until its subsystem brings the
// real one: it holds the place in the start-up order (the group it works
// out to) that others name with InitializeAfter, and does no work.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"

namespace Brask::Tezra::Social {

class FtueFunnelInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<FtueFunnelInitializer>& type) {
        type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>())
            .Annotate(Bootstrap::InitializeAfter<Analytics::AnalyticsInitializer>());
    }

    Runtime::Task<void> InitializeAsync() override { return Runtime::CompletedTask(); }
};

}  // namespace Brask::Tezra::Social
