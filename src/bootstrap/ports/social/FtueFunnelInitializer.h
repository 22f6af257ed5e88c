#pragma once
// The tutorial funnel's start-up unit, declared here because the early tutorial check (below the
// social features) names it with InitializeAfter. It runs after the game data and the analytics
// are set up and starts the funnel manager; the social features implement it
// (social/SocialInitializers.cpp).

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/analytics/AnalyticsInitializer.h"
#include "bootstrap/ports/player/GameDataInitializer.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Tezra::Social {

class FtueFunnelInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<Runtime::DI::IObjectResolver&>;

    explicit FtueFunnelInitializer(Runtime::DI::IObjectResolver& resolver) : m_resolver(&resolver) {}

    static void DescribeType(Runtime::TypeDescription<FtueFunnelInitializer>& type) {
        type.Annotate(Bootstrap::InitializeAfter<Player::GameDataInitializer>())
            .Annotate(Bootstrap::InitializeAfter<Analytics::AnalyticsInitializer>());
    }

    // Starts the funnel manager and completes at once.
    Runtime::Task<void> InitializeAsync() override;

private:
    Runtime::DI::IObjectResolver* m_resolver;
};

}  // namespace Brask::Tezra::Social
