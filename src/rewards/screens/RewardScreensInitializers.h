#pragma once
// The start-up units of the reward presentation and gacha, each in its place in the start-up order
// (its group and the units it runs after). None does its work yet: each completes at once until the
// reward presentation and gacha fill it in.

#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Gachas::Initializers {

// Initializes the gacha controller, which validates the loot table.
class GachasInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;

    static void DescribeType(Runtime::TypeDescription<GachasInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;
};

}  // namespace Brask::Tezra::Gachas::Initializers
