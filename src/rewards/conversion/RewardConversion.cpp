/*
 * Turns server records into rewards in two steps, data texts first and the factory's reward
 * second, and groups rewards for merging. Each sequence is a closure that starts a new coroutine
 * per call and holds shared pointers to its collaborators instead of `this`, so it may outlive the
 * object that returned it. Errors inside a sequence therefore surface while it is enumerated, not
 * when it is requested. The adapter's operations all pass through Repository(), so Initialize has
 * to come first.
 */
#include "rewards/conversion/RewardConversion.h"

#include <unordered_map>
#include <utility>

#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards {

using RewardModels::RewardSource;
using RewardModels::RewardType;

namespace {

// Shared by both Convert overloads, so a single record and a sequence element are converted alike.
RewardPtr ConvertOne(IRewardFactory& factory, IRewardConfigurationConverter& configurationConverter,
                     const ServerReward& reward, RewardSource source) {
    const std::optional<RewardData> data =
        configurationConverter.ConvertAndExcludeEvents(reward.Type, reward.Quantity, reward.RewardData);
    // The pointer addresses the local optional and is valid only during this call; it is null when
    // the data texts were rejected.
    return factory.CreateRewardIgnoringEventCurrencyReplacements(reward.Type, reward.Quantity, source,
                                                                 data ? &*data : nullptr);
}

// The parameters are taken by value because the coroutine frame must own them: the body still runs
// after the call that created it has returned.
Runtime::Generator<RewardPtr> ConvertAll(std::shared_ptr<IRewardFactory> factory,
                                         std::shared_ptr<IRewardConfigurationConverter> configurationConverter,
                                         std::vector<ServerReward> rewards, RewardSource source) {
    for (const ServerReward& reward : rewards) {
        RewardPtr converted = ConvertOne(*factory, *configurationConverter, reward, source);
        co_yield converted;
    }
}

// Reads the whole input before yielding anything, so an empty element fails the enumeration before
// the first merged reward appears. Input A, B, A gives the groups [A, A] and [B], hence two
// results, A's first.
Runtime::Generator<RewardPtr> MergeAll(std::shared_ptr<IRewardFactoryProvider> provider, RewardSequence rewards) {
    std::vector<RewardList> groups;
    std::unordered_map<std::string, size_t> groupOf;
    for (const RewardPtr& reward : rewards()) {
        // An inner factory may build no reward (a server record whose data
        // its type rejects); such a hole has no type to group by.
        if (!reward) throw Runtime::InvalidOperationException("A reward to merge is empty.");
        // A reward without an identifier gets the empty string and so groups by type alone.
        const auto* identified = dynamic_cast<const IRewardWithIdentifier*>(reward.get());
        // The line break keeps the two parts apart; without it type "A" with identifier "BC" and
        // type "AB" with "C" would share one key.
        const std::string key = Runtime::EnumToString(reward->RewardType()) + '\n' +
                                (identified ? identified->Identifier() : std::string());
        // emplace leaves an existing entry alone, and groups.size() is the index the new group is
        // about to get. The first key maps to 0, a second one to 1, and a repeat of the first
        // finds 0 with `added` false.
        const auto [entry, added] = groupOf.emplace(key, groups.size());
        if (added) groups.emplace_back();
        groups[entry->second].push_back(reward);
    }
    for (const RewardList& group : groups) {
        RewardPtr merged = group.front();
        for (size_t i = 1; i < group.size(); ++i) {
            // Looked up per merge step, so a group of one needs no registered factory.
            const auto factory = provider->Get();
            if (!factory) throw Runtime::InvalidOperationException("No reward factory is registered.");
            merged = factory->MergeRewards(merged, group[i], RewardSource::Empty, false);
        }
        co_yield merged;
    }
}

// Owns its copy of the list, since a reference could dangle between two yields.
Runtime::Generator<RewardPtr> Elements(RewardList rewards) {
    for (const RewardPtr& reward : rewards) co_yield reward;
}

}  // namespace

RewardPtr RewardConverter::Convert(const ServerReward& reward, RewardSource rewardSource) {
    return ConvertOne(*m_rewardFactory, *m_configurationConverter, reward, rewardSource);
}

RewardSequence RewardConverter::Convert(std::vector<ServerReward> rewards, RewardSource rewardSource) {
    // The captured list is const inside the closure, so each enumeration passes on a copy and the
    // sequence stays repeatable.
    return [factory = m_rewardFactory, converter = m_configurationConverter, rewards = std::move(rewards),
            rewardSource] { return ConvertAll(factory, converter, rewards, rewardSource); };
}

void RewardHttpRepositoryAdapter::Initialize(std::shared_ptr<IRewardHttpRepository> rewardHttpRepository) {
    m_rewardHttpRepository = std::move(rewardHttpRepository);
}

// The reference is borrowed from the adapter's pointer and does not itself keep the repository
// alive across a later Initialize.
IRewardHttpRepository& RewardHttpRepositoryAdapter::Repository() const {
    if (!m_rewardHttpRepository)
        throw Runtime::InvalidOperationException("RewardHttpRepositoryAdapter has not been initialized.");
    return *m_rewardHttpRepository;
}

std::optional<ServerReward> RewardHttpRepositoryAdapter::Get(RewardType rewardType,
                                                             const std::vector<std::string>& rewardData) {
    return Repository().Get(rewardType, rewardData);
}

// A plain forwarding function, not a coroutine: without Initialize the exception leaves this call
// itself and no task is returned.
Runtime::Task<std::optional<ServerReward>> RewardHttpRepositoryAdapter::GetAsync(RewardType rewardType,
                                                                                 std::vector<std::string> rewardData) {
    return Repository().GetAsync(rewardType, std::move(rewardData));
}

std::vector<ServerReward> RewardHttpRepositoryAdapter::GetAll() { return Repository().GetAll(); }

Runtime::Task<std::vector<ServerReward>> RewardHttpRepositoryAdapter::GetAllAsync() {
    return Repository().GetAllAsync();
}

std::vector<ServerReward> RewardHttpRepositoryAdapter::GetAllOfRewardType(RewardType rewardType) {
    return Repository().GetAllOfRewardType(rewardType);
}

Runtime::Task<std::vector<ServerReward>> RewardHttpRepositoryAdapter::GetAllOfRewardTypeAsync(RewardType rewardType) {
    return Repository().GetAllOfRewardTypeAsync(rewardType);
}

RewardSequence ReadOnlyRewardRepository::GetRewardsOfType(RewardType rewardType) {
    auto repository = m_rewardHttpRepository;
    auto converter = m_rewardConverter;
    // The repository is queried inside the closure, so each enumeration reads the holdings again.
    // The inner sequence is a temporary, which is fine because the generator it returns owns its
    // own copies.
    return [repository, converter, rewardType] {
        return converter->Convert(repository->GetAllOfRewardType(rewardType), RewardSource::Empty)();
    };
}

RewardSequence IRewardMerger::Merge(RewardList rewards) {
    return Merge(RewardSequence([rewards = std::move(rewards)] { return Elements(rewards); }));
}

RewardSequence RewardMerger::Merge(RewardSequence rewards) {
    auto provider = m_rewardFactoryProvider;
    return [provider, rewards = std::move(rewards)] { return MergeAll(provider, rewards); };
}

}  // namespace Brask::Tezra::Rewards
