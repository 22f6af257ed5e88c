#pragma once
// The start-up units of the season pass, each in its place in the start-up order (its group and the
// units it runs after). None does its work yet: each completes at once until the season pass fill
// it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::SeasonPass::Initializers {

// Initializes the criteria purchase handler and the custom targeting criteria service.
class CustomCriteriaInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<CustomCriteriaInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::SeasonPass::Initializers

namespace Brask::Tezra::SeasonPass::Rewards::Initializers {

// Start-up of the season pass rewards claimer.
class SeasonPassRewardsClaimerInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<SeasonPassRewardsClaimerInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::SeasonPass::Rewards::Initializers
