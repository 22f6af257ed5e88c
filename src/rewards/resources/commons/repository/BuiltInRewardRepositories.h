#pragma once
// The reward definitions of the built-in resource kinds, built from the
// resource catalogues instead of being downloaded: one catalogue per kind,
// each definition keyed by the RewardId of its resource identifier and
// carrying that identifier. Every instance holds the same ids. The tables are
// fixed at construction and may be read from any thread; reads never fail
// (an unknown id reads as null). The composite answers for several
// catalogues at once and fails for an id none of them knows.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/resources/Resource.h"
#include "runtime/Exception.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Generator.h"
#include "runtime/tasks/Task.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace Brask::Tezra::Resources::Commons::Repository {

namespace RewardModels = GameServer::Common::Models::Rewards;

namespace Detail {

// The table of one catalogue with its definitions held untyped, so that every catalogue
// shares this code instead of instantiating a dictionary of its own reward type; each
// pointer points at an object of the catalogue's reward type.
class RewardTableCore {
public:
    using Table = Runtime::OrderedDictionary<RewardModels::RewardId, std::shared_ptr<void>>;
    using Factory = std::function<std::shared_ptr<void>(const RewardModels::RewardId&, const std::string&)>;

    explicit RewardTableCore(Table table) : m_table(std::move(table)) {}
    // One entry per verbose id, in order; two ids that give one RewardId raise ArgumentException.
    RewardTableCore(const std::vector<std::string>& verboseIds, const Factory& factory);

    // Null for an unknown id.
    std::shared_ptr<void> Find(const RewardModels::RewardId& rewardId) const;
    const Table& Entries() const { return m_table; }

private:
    const Table m_table;
};

}  // namespace Detail

template <class T>
class ReadOnlyRewardRepositoryBase : public RewardModels::IReadOnlyRewardRepositoryAsync<T>,
                                     public RewardModels::IReadOnlyRewardRepository<T> {
public:
    using RewardTable = Runtime::OrderedDictionary<RewardModels::RewardId, std::shared_ptr<T>>;
    using RewardFactory = std::function<std::shared_ptr<T>(const RewardModels::RewardId&, const std::string&)>;

    virtual Runtime::Task<std::shared_ptr<T>> GetAsync(RewardModels::RewardId rewardId) override {
        return Runtime::FromResult(Get(rewardId));
    }
    virtual Runtime::Task<std::vector<std::shared_ptr<T>>> GetAllAsync(Runtime::CancellationToken) override {
        return Runtime::FromResult(GetAll());
    }
    virtual std::shared_ptr<T> Get(RewardModels::RewardId rewardId) override {
        return std::static_pointer_cast<T>(m_rewardIdsToRewards.Find(rewardId));
    }
    virtual std::vector<std::shared_ptr<T>> GetAll() override {
        std::vector<std::shared_ptr<T>> all;
        all.reserve(m_rewardIdsToRewards.Entries().size());
        for (const auto& entry : m_rewardIdsToRewards.Entries())
            all.push_back(std::static_pointer_cast<T>(entry.second));
        return all;
    }

    // One entry per verbose id, in order; two ids that give one RewardId
    // (the same text in another case) raise ArgumentException.
    static RewardTable MapRewards(const std::vector<std::string>& verboseIds, const RewardFactory& rewardFactory) {
        const Detail::RewardTableCore untyped(verboseIds, Untyped(rewardFactory));
        RewardTable table;
        for (const auto& entry : untyped.Entries()) {
            table.insert_or_assign(entry.first, std::static_pointer_cast<T>(entry.second));
        }
        return table;
    }

protected:
    explicit ReadOnlyRewardRepositoryBase(const RewardTable& rewardIdsToRewards)
        : m_rewardIdsToRewards(Untyped(rewardIdsToRewards)) {}
    ReadOnlyRewardRepositoryBase(
        const std::vector<std::shared_ptr<::Brask::Game::Commons::Resources::Resource>>& resources,
        const RewardFactory& rewardFactory)
        : m_rewardIdsToRewards(IdsOf(resources), Untyped(rewardFactory)) {}
    ReadOnlyRewardRepositoryBase(const std::vector<std::string>& verboseIds, const RewardFactory& rewardFactory)
        : m_rewardIdsToRewards(verboseIds, Untyped(rewardFactory)) {}

private:
    static std::vector<std::string> IdsOf(
        const std::vector<std::shared_ptr<::Brask::Game::Commons::Resources::Resource>>& resources) {
        std::vector<std::string> ids;
        for (const auto& resource : resources) ids.push_back(resource->Id());
        return ids;
    }
    static Detail::RewardTableCore::Factory Untyped(const RewardFactory& rewardFactory) {
        return [&rewardFactory](const RewardModels::RewardId& id, const std::string& verboseId) {
            return std::shared_ptr<void>(rewardFactory(id, verboseId));
        };
    }
    static Detail::RewardTableCore::Table Untyped(const RewardTable& typed) {
        Detail::RewardTableCore::Table table;
        for (const auto& entry : typed) table.insert_or_assign(entry.first, entry.second);
        return table;
    }

    const Detail::RewardTableCore m_rewardIdsToRewards;
};

// A catalogue built from the resource catalogue TResources: each definition
// of class TReward gets the resource identifier in the field `Field`.
template <class TReward, class TResources, std::string TReward::*Field>
class ResourceRewardRepository : public ReadOnlyRewardRepositoryBase<TReward> {
public:
    explicit ResourceRewardRepository(TResources& resources)
        : ReadOnlyRewardRepositoryBase<TReward>(resources.GetAll(), &Make) {}

private:
    static std::shared_ptr<TReward> Make(const RewardModels::RewardId& id, const std::string& verboseId) {
        auto reward = std::make_shared<TReward>();
        reward->SetId(id);
        (*reward).*Field = verboseId;
        return reward;
    }
};

}  // namespace Brask::Tezra::Resources::Commons::Repository

#include "rewards/resources/commons/repository/BuiltInResourceRepositories.h"

namespace Brask::Tezra::Resources::Commons::Repository {

#define TEZRA_BUILT_IN_REWARD_REPOSITORY(Name, Reward, Resources, Field)                                   \
    class Name final                                                                                       \
        : public ResourceRewardRepository<RewardModels::Reward, Resources, &RewardModels::Reward::Field> { \
    public:                                                                                                \
        explicit Name(Resources& resources) : ResourceRewardRepository(resources) {}                       \
        explicit Name(Resources&& resources) : ResourceRewardRepository(resources) {}                      \
    };

TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyArenaRewardRepository, ArenaReward, ReadOnlyArenaResourceRepository,
                                 ArenaRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyDuplicateCostumeCoinsRewardRepository, DuplicateCostumeCoinsReward,
                                 ReadOnlyDuplicateCostumeCoinsResourceRepository, DuplicateCostumeCoinsRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyDuplicateCostumeRewardRepository, DuplicateCostumeReward,
                                 ReadOnlyDuplicateCostumeResourceRepository, DuplicateCostumeRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyEagleCoinRewardRepository, EagleCoinReward,
                                 ReadOnlyEagleCoinResourceRepository, EagleCoinRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyEaglePointRewardRepository, EaglePointReward,
                                 ReadOnlyEaglePointResourceRepository, EaglePointRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyEventRewardRepository, EventReward, ReadOnlyEventResourceRepository,
                                 EventRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyExtraCardRewardRepository, ExtraCardReward,
                                 ReadOnlyExtraCardResourceRepository, ExtraCardRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyFoodRewardRepository, FoodReward, ReadOnlyFoodResourceRepository,
                                 FoodRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyGachaRewardRepository, GachaReward, ReadOnlyGachaResourceRepository,
                                 GachaRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyInfiniteHeartsRewardRepository, InfiniteHeartsReward,
                                 ReadOnlyInfiniteHeartsResourceRepository, InfiniteHeartsRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyRainbowFeatherRewardRepository, RainbowFeatherReward,
                                 ReadOnlyRainbowFeatherResourceRepository, FeatherRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlySagaEnergyRewardRepository, SagaEnergyReward,
                                 ReadOnlySagaEnergyResourceRepository, SagaEnergyRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlySeasonPassRewardRepository, SeasonPassReward,
                                 ReadOnlySeasonPassResourceRepository, SeasonPassRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlySpellRewardRepository, SpellReward, ReadOnlySpellResourceRepository,
                                 SpellRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyTofRewardRepository, TofReward, ReadOnlyTofResourceRepository, TofRewardType)
TEZRA_BUILT_IN_REWARD_REPOSITORY(ReadOnlyWalletRewardRepository, WalletReward, ReadOnlyWalletResourceRepository,
                                 WalletRewardType)

#undef TEZRA_BUILT_IN_REWARD_REPOSITORY

// One ticket per event type, in ascending order of value.
class ReadOnlyEventTicketRewardRepository final : public ReadOnlyRewardRepositoryBase<RewardModels::EventTicketReward> {
public:
    ReadOnlyEventTicketRewardRepository();
};

// The one definition "RandomFeathers".
class ReadOnlyRandomFeatherRewardRepository final
    : public ReadOnlyRewardRepositoryBase<RewardModels::RandomFeatherReward> {
public:
    ReadOnlyRandomFeatherRewardRepository();
};

class IReadOnlyCompositeRewardRepository {
public:
    virtual ~IReadOnlyCompositeRewardRepository() = default;
    // KeyNotFoundException "Reward with ID {guid} not found" when no member knows the id.
    virtual std::shared_ptr<RewardModels::RewardBase> Get(RewardModels::RewardId id) = 0;
    // Lazy: each id goes through Get as the enumeration reaches it.
    virtual Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetRange(
        std::vector<RewardModels::RewardId> ids) = 0;
    // Lazy: every member's definitions, in member order.
    virtual Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetAll() = 0;
};

class ReadOnlyCompositeRewardRepository : public IReadOnlyCompositeRewardRepository {
public:
    using Member = std::shared_ptr<RewardModels::IReadOnlyRewardRepository<RewardModels::RewardBase>>;

    // Keeps the first member of each class, in the given order.
    explicit ReadOnlyCompositeRewardRepository(const std::vector<Member>& resourceRewardRepositories);

    std::shared_ptr<RewardModels::RewardBase> Get(RewardModels::RewardId id) override;
    Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetRange(
        std::vector<RewardModels::RewardId> ids) override;
    Runtime::Generator<std::shared_ptr<RewardModels::RewardBase>> GetAll() override;

private:
    std::vector<Member> _repositories;
};

}  // namespace Brask::Tezra::Resources::Commons::Repository
