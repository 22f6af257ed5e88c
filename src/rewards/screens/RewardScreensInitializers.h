#pragma once
// The start-up units of the reward presentation and gacha, each in its place in the start-up order
// (its group and the units it runs after).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Gachas {
class GachaController;
}

namespace Brask::Tezra::Gachas::Initializers {

// Initializes the gacha controller, which validates the loot table (group LateInitialization):
// an invalid table faults the unit with the validation's InvalidProgramException.
class GachasInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<GachaController>>;

    explicit GachasInitializer(std::shared_ptr<GachaController> gachaController);

    static void DescribeType(Runtime::TypeDescription<GachasInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<GachaController> m_gachaController;
};

}  // namespace Brask::Tezra::Gachas::Initializers
