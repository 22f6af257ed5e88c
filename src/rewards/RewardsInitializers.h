#pragma once
// The start-up units of the resources and rewards model, each in its place in the start-up order
// (its group and the units it runs after).

#include <memory>
#include <tuple>

#include "backend/ports/rewards/RewardMapper.h"
#include "bootstrap/IAsyncInitializable.h"
#include "runtime/TypeRegistry.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::Rewards::Mapping {
class RewardMapper;
}

namespace Brask::Tezra::Rewards::Initializers {

// Loads the reward handlers' tables, at start-up and whenever the online start asks again.
class RewardMapperInitializer final : public Bootstrap::IAsyncInitializable, public IRewardMapperInitialization {
public:
    using Interfaces = std::tuple<Bootstrap::IAsyncInitializable, IRewardMapperInitialization>;
    using Dependencies = std::tuple<std::shared_ptr<Mapping::RewardMapper>>;

    explicit RewardMapperInitializer(std::shared_ptr<Mapping::RewardMapper> rewardMapper)
        : m_rewardMapper(std::move(rewardMapper)) {}

    static void DescribeType(Runtime::TypeDescription<RewardMapperInitializer>& type);

    Runtime::Task<void> InitializeAsync() override;

private:
    std::shared_ptr<Mapping::RewardMapper> m_rewardMapper;
};

}  // namespace Brask::Tezra::Rewards::Initializers
