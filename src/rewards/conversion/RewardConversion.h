#pragma once
// Server reward records into rewards (RewardConverter), the rewards of a type
// the player holds (ReadOnlyRewardRepository), one reward per type and
// identifier (RewardMerger), and the adapter through which the client reaches
// the game server's reward repository.
//
// The sequences are lazy: each enumeration converts, or merges, anew.
// Conversion bypasses the live-event replacements. Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rewards/conversion/RewardConfigurationConverter.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/RewardSequence.h"
#include "rewards/core/RewardServiceProviders.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/Reward.h"

namespace Brask::Tezra::Rewards {

using ServerReward = RewardModels::Reward;

class IRewardConverter {
public:
    virtual ~IRewardConverter() = default;
    virtual RewardPtr Convert(const ServerReward& reward, RewardModels::RewardSource rewardSource) = 0;
    virtual RewardSequence Convert(std::vector<ServerReward> rewards, RewardModels::RewardSource rewardSource) = 0;
};

class RewardConverter final : public IRewardConverter {
public:
    RewardConverter(std::shared_ptr<IRewardFactory> rewardFactory,
                    std::shared_ptr<IRewardConfigurationConverter> configurationConverter)
        : m_rewardFactory(std::move(rewardFactory)), m_configurationConverter(std::move(configurationConverter)) {}

    // Data with every live-event effect excluded; a record whose data texts
    // are invalid reaches the factory with empty data.
    RewardPtr Convert(const ServerReward& reward, RewardModels::RewardSource rewardSource) override;
    // The sequence holds the factory and the configuration converter.
    RewardSequence Convert(std::vector<ServerReward> rewards, RewardModels::RewardSource rewardSource) override;

private:
    std::shared_ptr<IRewardFactory> m_rewardFactory;
    std::shared_ptr<IRewardConfigurationConverter> m_configurationConverter;
};

class IRewardHttpRepository {
public:
    virtual ~IRewardHttpRepository() = default;
    // None when the player holds no such reward.
    virtual std::optional<ServerReward> Get(RewardModels::RewardType rewardType,
                                            const std::vector<std::string>& rewardData) = 0;
    virtual Runtime::Task<std::optional<ServerReward>> GetAsync(RewardModels::RewardType rewardType,
                                                                std::vector<std::string> rewardData) = 0;
    virtual std::vector<ServerReward> GetAll() = 0;
    virtual Runtime::Task<std::vector<ServerReward>> GetAllAsync() = 0;
    virtual std::vector<ServerReward> GetAllOfRewardType(RewardModels::RewardType rewardType) = 0;
    virtual Runtime::Task<std::vector<ServerReward>> GetAllOfRewardTypeAsync(RewardModels::RewardType rewardType) = 0;
};

// Forwards every operation to the repository given to Initialize (a later
// call replaces it); before that each fails with InvalidOperationException
// "RewardHttpRepositoryAdapter has not been initialized.".
class RewardHttpRepositoryAdapter final : public IRewardHttpRepository {
public:
    using Interfaces = std::tuple<IRewardHttpRepository>;

    void Initialize(std::shared_ptr<IRewardHttpRepository> rewardHttpRepository);

    std::optional<ServerReward> Get(RewardModels::RewardType rewardType,
                                    const std::vector<std::string>& rewardData) override;
    Runtime::Task<std::optional<ServerReward>> GetAsync(RewardModels::RewardType rewardType,
                                                        std::vector<std::string> rewardData) override;
    std::vector<ServerReward> GetAll() override;
    Runtime::Task<std::vector<ServerReward>> GetAllAsync() override;
    std::vector<ServerReward> GetAllOfRewardType(RewardModels::RewardType rewardType) override;
    Runtime::Task<std::vector<ServerReward>> GetAllOfRewardTypeAsync(RewardModels::RewardType rewardType) override;

private:
    IRewardHttpRepository& Repository() const;

    std::shared_ptr<IRewardHttpRepository> m_rewardHttpRepository;
};

class IReadOnlyRewardRepository {
public:
    virtual ~IReadOnlyRewardRepository() = default;
    // The player's resources of the type, converted with the source Empty.
    virtual RewardSequence GetRewardsOfType(RewardModels::RewardType rewardType) = 0;

    // The same rewards as T; a reward of another class raises
    // InvalidCastException when the enumeration reaches it.
    template <class T>
    Sequence<std::shared_ptr<T>> GetRewardsOfType(RewardModels::RewardType rewardType) {
        RewardSequence rewards = GetRewardsOfType(rewardType);
        return [rewards] { return CastAll<T>(rewards); };
    }

private:
    template <class T>
    static Runtime::Generator<std::shared_ptr<T>> CastAll(RewardSequence rewards) {
        for (const RewardPtr& reward : rewards()) {
            std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(reward);
            if (reward && !typed) throw Runtime::InvalidCastException();
            co_yield typed;
        }
    }
};

class ReadOnlyRewardRepository final : public IReadOnlyRewardRepository {
public:
    ReadOnlyRewardRepository(std::shared_ptr<IRewardHttpRepository> rewardHttpRepository,
                             std::shared_ptr<IRewardConverter> rewardConverter)
        : m_rewardHttpRepository(std::move(rewardHttpRepository)), m_rewardConverter(std::move(rewardConverter)) {}

    using IReadOnlyRewardRepository::GetRewardsOfType;
    RewardSequence GetRewardsOfType(RewardModels::RewardType rewardType) override;

private:
    std::shared_ptr<IRewardHttpRepository> m_rewardHttpRepository;
    std::shared_ptr<IRewardConverter> m_rewardConverter;
};

class IRewardMerger {
public:
    virtual ~IRewardMerger() = default;
    virtual RewardSequence Merge(RewardSequence rewards) = 0;
    RewardSequence Merge(RewardList rewards);
};

// Groups by (type, identifier) in the order of each key's first occurrence
// and folds each group from the left with the factory's MergeRewards (source
// Empty, events not excluded); a group of one gives that reward itself. An
// empty element fails the enumeration with InvalidOperationException.
class RewardMerger final : public IRewardMerger {
public:
    using Interfaces = std::tuple<IRewardMerger>;
    using Dependencies = std::tuple<std::shared_ptr<IRewardFactoryProvider>>;

    explicit RewardMerger(std::shared_ptr<IRewardFactoryProvider> rewardFactoryProvider)
        : m_rewardFactoryProvider(std::move(rewardFactoryProvider)) {}

    using IRewardMerger::Merge;
    RewardSequence Merge(RewardSequence rewards) override;

private:
    std::shared_ptr<IRewardFactoryProvider> m_rewardFactoryProvider;
};

}  // namespace Brask::Tezra::Rewards
