/*
 * Answers reward queries from the player's resources, with the resource reward factory translating
 * in both directions: reward to resource id, and resource to reward. The blocking methods run
 * their async counterparts through TaskHelper::Sync, so the logic exists once. The coroutines use
 * members through `this`, so the repository must outlive its running tasks.
 */
#include "rewards/conversion/RewardHttpRepository.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Rewards {

namespace HttpRepositories = Resources::Commons::HttpRepositories;
using Brask::Commons::System::Threading::Tasks::TaskHelper;
using RewardModels::RewardType;

RewardHttpRepository::RewardHttpRepository(
    std::shared_ptr<HttpRepositories::IReadOnlyPlayerResourceHttpRepository> playerResourceHttpRepository)
    : m_resources(std::move(playerResourceHttpRepository)),
      m_factory(std::make_shared<Resources::Commons::Rewards::ResourceRewardFactory>()) {
    // Checks the member because the parameter has already been moved from.
    if (!m_resources) throw Runtime::ArgumentNullException("playerResourceHttpRepository");
}

Runtime::Task<std::optional<ServerReward>> RewardHttpRepository::GetAsync(RewardType rewardType,
                                                                          std::vector<std::string> rewardData) {
    // A partial record that serves only to derive the resource id; no quantity is set.
    ServerReward reward;
    reward.Type = rewardType;
    reward.RewardData = std::move(rewardData);
    const std::string resourceId = m_factory->CreateResourceId(reward);
    // Stops before the read, since without an id there is nothing to ask for.
    if (resourceId.empty()) throw Runtime::ArgumentException("The reward names no resource.", "resourceId");
    Runtime::Task<HttpRepositories::PlayerResourcePtr> reading = m_resources->GetAsync(resourceId);
    const HttpRepositories::PlayerResourcePtr resource = co_await reading;
    if (!resource) co_return std::nullopt;
    // This can be empty too, so a caller cannot tell an absent resource from one that yields no
    // reward.
    co_return m_factory->TryCreateReward(*resource);
}

Runtime::Task<std::vector<ServerReward>> RewardHttpRepository::GetAllAsync() {
    Runtime::Task<HttpRepositories::PlayerResourceList> reading = m_resources->GetAllAsync();
    const HttpRepositories::PlayerResourceList resources = co_await reading;
    std::vector<ServerReward> rewards;
    for (const HttpRepositories::PlayerResourcePtr& resource : resources) {
        // Null entries and resources that yield no reward are dropped, so the result can be
        // shorter than the resource list: five resources, one null and one untranslatable, give
        // three rewards.
        if (!resource) continue;
        if (std::optional<ServerReward> reward = m_factory->TryCreateReward(*resource)) rewards.push_back(*reward);
    }
    co_return rewards;
}

// Filters after reading everything, so asking for one type costs as much as GetAllAsync. The order
// of the full list is kept, and no match gives an empty list.
Runtime::Task<std::vector<ServerReward>> RewardHttpRepository::GetAllOfRewardTypeAsync(RewardType rewardType) {
    Runtime::Task<std::vector<ServerReward>> reading = GetAllAsync();
    std::vector<ServerReward> all = co_await reading;
    std::vector<ServerReward> ofType;
    for (ServerReward& reward : all)
        if (reward.Type == rewardType) ofType.push_back(std::move(reward));
    co_return ofType;
}

std::optional<ServerReward> RewardHttpRepository::Get(RewardType rewardType,
                                                      const std::vector<std::string>& rewardData) {
    // The closure holds its own copy of the texts and GetAsync takes another by value, so the task
    // never refers to the caller's vector.
    return TaskHelper::Sync([this, rewardType, rewardData] { return GetAsync(rewardType, rewardData); });
}

std::vector<ServerReward> RewardHttpRepository::GetAll() {
    return TaskHelper::Sync([this] { return GetAllAsync(); });
}

std::vector<ServerReward> RewardHttpRepository::GetAllOfRewardType(RewardType rewardType) {
    return TaskHelper::Sync([this, rewardType] { return GetAllOfRewardTypeAsync(rewardType); });
}

}  // namespace Brask::Tezra::Rewards
