#pragma once
// The start-up units of the resources and rewards model, each in its place in the start-up order
// (its group and the units it runs after).

#include <memory>
#include <tuple>

#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Rewards::Initializers {

// Loads the reward handlers' tables.
class RewardMapperInitializer final : public Bootstrap::IAsyncInitializable {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable>;
    using Dependencies = std::tuple<std::shared_ptr<Mapping::RewardMapper>>;

    explicit RewardMapperInitializer(std::shared_ptr<Mapping::RewardMapper> rewardMapper)
        : m_rewardMapper(std::move(rewardMapper)) {}

    static void DescribeType(Runtime::TypeDescription<RewardMapperInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Mapping::RewardMapper> m_rewardMapper;
};

}  // namespace Brask::Tezra::Rewards::Initializers
