#pragma once
// The start-up units of the resources and rewards model, each in its place in the start-up order
// (its group and the units it runs after). None does its work yet: each completes at once until the
// resources and rewards model fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards::Initializers {

// Loads the reward handlers' tables.
class RewardMapperInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<RewardMapperInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Rewards::Initializers
