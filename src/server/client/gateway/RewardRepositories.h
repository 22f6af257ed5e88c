/*
 * Declares two levels of abstract access to blueprint data and a compile-time index over the
 * second. IBlueprintClients hands out one client per blueprint family, and its RewardRepositories
 * member leads to IRewardRepositories, which hands out one repository per reward record type.
 * RewardRepositoryProperty turns an accessor of that interface into a type, so a template can walk
 * the tuple, compare Record and call Read on a live object. Loading and erasing exist on both
 * levels and report through the returned task. Nothing here holds state; the objects behind the
 * interfaces do.
 */
#pragma once
// The gateway's reward definition repositories, one per reward blueprint
// kind, reached through the blueprint clients of the gateway client
// provider. RewardRepositoryProperties lists the repositories in their fixed
// order as (record type, accessor) pairs, so code that needs "the repository
// of kind T" can find it without reflection.

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>
#include <tuple>

#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Fwd.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/model/rewards/RewardBase.h"
#include "server/model/rewards/RewardRepositoryContracts.h"

namespace Brask::Tezra::Online {

namespace RewardModels = GameServer::Common::Models::Rewards;

// Ownership is shared, so a repository taken from an accessor stays alive for as long as the
// caller holds the pointer. The alias is also the exact return type that the Accessor parameter of
// RewardRepositoryProperty demands; an accessor that returns anything else cannot be listed in the
// tuple.
template <class T>
using RewardRepositoryPtr = std::shared_ptr<RewardModels::IReadOnlyRewardRepositoryAsync<T>>;

// Every repository accessor takes no argument and returns RewardRepositoryPtr of its record, which
// is the one shape RewardRepositoryProperty accepts. An accessor added here still compiles without
// an entry in RewardRepositoryProperties, but code that walks the tuple would then miss that
// reward kind, so extend both together.
class IRewardRepositories {
public:
    virtual ~IRewardRepositories() = default;

    // The tuple at the end of the header follows this order, from AvatarRewards at index 0 to
    // ArenaCoinBoost at index 24. Code that uses tuple indices depends on it, so a new accessor in
    // the middle shifts the index of every later entry.
    virtual RewardRepositoryPtr<RewardModels::AvatarReward> AvatarRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::CostumeReward> CostumeRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::CostumeEvolutionReward> CostumeEvolutionRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::ArenaReward> ArenaRewards() = 0;
    // The record says Coins and the accessor says Coin, so an accessor's name cannot be derived
    // from its record's name. The tuple therefore pairs them explicitly.
    virtual RewardRepositoryPtr<RewardModels::DuplicateCostumeCoinsReward> DuplicateCostumeCoinRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::DuplicateCostumeReward> DuplicateCostumeRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::EagleCoinReward> EagleCoinRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::EaglePointReward> EaglePointRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::EventReward> EventRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::EventTicketReward> EventTicketRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::ExtraCardReward> ExtraCardRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::FeatherReward> FeatherRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::FoodReward> FoodRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::GachaReward> GachaRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::InfiniteHeartsReward> InfiniteHeartsRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::RainbowFeatherReward> RainbowFeatherRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::RandomFeatherReward> RandomFeatherRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::SagaEnergyReward> SagaEnergyRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::SeasonPassReward> SeasonPassRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::SeasonPassPointsReward> SeasonPassPointRewards() = 0;
    // The one record here that comes from the Sparkles::Rewards namespace instead of RewardModels.
    virtual RewardRepositoryPtr<Sparkles::Rewards::SparkleReward> SparkleRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::SpellReward> SpellRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::TofReward> TofRewards() = 0;
    virtual RewardRepositoryPtr<RewardModels::WalletReward> WalletRewards() = 0;
    // The one repository accessor whose name does not end in Rewards, although it serves a reward
    // record like the others.
    virtual RewardRepositoryPtr<RewardModels::ArenaCoinBoostReward> ArenaCoinBoost() = 0;

    // Takes a cancellation token, while LoadAllAsync of IBlueprintClients has none, so a caller
    // that loads through the outer interface cannot pass one on.
    virtual Runtime::Task<void> LoadAllAsync(Runtime::CancellationToken token) = 0;
    // Has no token: an erase cannot be cancelled through this interface.
    virtual Runtime::Task<void> EraseAllAsync() = 0;
};

// The blueprint families (server/client/blueprints/BlueprintClients.h).
class ClanBattleEventBlueprintClientRepository;
// Declarations are enough for these families, because a shared_ptr to an incomplete type may be
// returned, copied and stored. Code that calls a member of a family must include the header that
// defines it.
class ClanRankLevelBlueprintClientRepository;
class EventBlueprintClientRepository;
class PlayerActivityBlueprintClientRepository;
class RegionBlueprintClientRepository;
class ScoreTournamentBlueprintClientRepository;
class CostumeBlueprintClientRepository;
class SeasonPassBlueprintClient;
class SparklesBlueprintClient;
class ClanLeagueBlueprintRepository;
class CompositeClanLeagueBattleBlueprintRepository;
class EncryptedRezidEdUrereruBlueprintRepository;

// With this header alone a caller can take a family and pass it on, but not use it, since the
// family types are incomplete here. The reward repositories are the exception, as their interface
// is defined above.
class IBlueprintClients {
public:
    virtual ~IBlueprintClients() = default;
    virtual std::shared_ptr<ClanBattleEventBlueprintClientRepository> ClanBattleEvents() = 0;
    virtual std::shared_ptr<ClanRankLevelBlueprintClientRepository> ClanRankLevels() = 0;
    virtual std::shared_ptr<EventBlueprintClientRepository> Events() = 0;
    virtual std::shared_ptr<PlayerActivityBlueprintClientRepository> PlayerActivities() = 0;
    virtual std::shared_ptr<RegionBlueprintClientRepository> Regions() = 0;
    virtual std::shared_ptr<ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() = 0;
    virtual std::shared_ptr<CostumeBlueprintClientRepository> Costumes() = 0;
    virtual std::shared_ptr<SeasonPassBlueprintClient> SeasonPass() = 0;
    virtual std::shared_ptr<SparklesBlueprintClient> Sparkles() = 0;
    // RewardRepositoryProperty::Read takes a plain reference, so keep this pointer in a variable
    // while reading through the tuple; the reference does not keep the object alive.
    virtual std::shared_ptr<IRewardRepositories> RewardRepositories() = 0;
    virtual std::shared_ptr<ClanLeagueBlueprintRepository> ClanLeagues() = 0;
    virtual std::shared_ptr<CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() = 0;
    virtual std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() = 0;
    // Completes when every family and every reward repository was read; a
    // failed read fails it after the others ended.
    virtual Runtime::Task<void> LoadAllAsync() = 0;
    // Completes when every local copy was deleted (a missing one is none).
    virtual Runtime::Task<void> EraseAllAsync() = 0;
};

// One repository of IRewardRepositories: the record kind it serves and how
// to read it.
template <class TRecord, RewardRepositoryPtr<TRecord> (IRewardRepositories::*Accessor)()>
struct RewardRepositoryProperty {
    using Record = TRecord;
    using PropertyType = RewardRepositoryPtr<TRecord>;
    // Calls the accessor on the given object through the member pointer; the call is virtual, so
    // the implementation's override runs. For the first tuple entry Read(repositories) equals
    // repositories.AvatarRewards(). The inner parentheses are required because a call binds
    // tighter than the member pointer operator. Nothing is cached, so each Read calls the accessor
    // again.
    static PropertyType Read(IRewardRepositories& repositories) { return (repositories.*Accessor)(); }
};

// Every repository of IRewardRepositories, in declaration order.
using RewardRepositoryProperties = std::tuple<
    RewardRepositoryProperty<RewardModels::AvatarReward, &IRewardRepositories::AvatarRewards>,
    RewardRepositoryProperty<RewardModels::CostumeReward, &IRewardRepositories::CostumeRewards>,
    RewardRepositoryProperty<RewardModels::CostumeEvolutionReward, &IRewardRepositories::CostumeEvolutionRewards>,
    RewardRepositoryProperty<RewardModels::ArenaReward, &IRewardRepositories::ArenaRewards>,
    RewardRepositoryProperty<RewardModels::DuplicateCostumeCoinsReward,
                             &IRewardRepositories::DuplicateCostumeCoinRewards>,
    RewardRepositoryProperty<RewardModels::DuplicateCostumeReward, &IRewardRepositories::DuplicateCostumeRewards>,
    RewardRepositoryProperty<RewardModels::EagleCoinReward, &IRewardRepositories::EagleCoinRewards>,
    RewardRepositoryProperty<RewardModels::EaglePointReward, &IRewardRepositories::EaglePointRewards>,
    RewardRepositoryProperty<RewardModels::EventReward, &IRewardRepositories::EventRewards>,
    RewardRepositoryProperty<RewardModels::EventTicketReward, &IRewardRepositories::EventTicketRewards>,
    RewardRepositoryProperty<RewardModels::ExtraCardReward, &IRewardRepositories::ExtraCardRewards>,
    RewardRepositoryProperty<RewardModels::FeatherReward, &IRewardRepositories::FeatherRewards>,
    RewardRepositoryProperty<RewardModels::FoodReward, &IRewardRepositories::FoodRewards>,
    RewardRepositoryProperty<RewardModels::GachaReward, &IRewardRepositories::GachaRewards>,
    RewardRepositoryProperty<RewardModels::InfiniteHeartsReward, &IRewardRepositories::InfiniteHeartsRewards>,
    RewardRepositoryProperty<RewardModels::RainbowFeatherReward, &IRewardRepositories::RainbowFeatherRewards>,
    RewardRepositoryProperty<RewardModels::RandomFeatherReward, &IRewardRepositories::RandomFeatherRewards>,
    RewardRepositoryProperty<RewardModels::SagaEnergyReward, &IRewardRepositories::SagaEnergyRewards>,
    RewardRepositoryProperty<RewardModels::SeasonPassReward, &IRewardRepositories::SeasonPassRewards>,
    RewardRepositoryProperty<RewardModels::SeasonPassPointsReward, &IRewardRepositories::SeasonPassPointRewards>,
    RewardRepositoryProperty<Sparkles::Rewards::SparkleReward, &IRewardRepositories::SparkleRewards>,
    RewardRepositoryProperty<RewardModels::SpellReward, &IRewardRepositories::SpellRewards>,
    RewardRepositoryProperty<RewardModels::TofReward, &IRewardRepositories::TofRewards>,
    RewardRepositoryProperty<RewardModels::WalletReward, &IRewardRepositories::WalletRewards>,
    RewardRepositoryProperty<RewardModels::ArenaCoinBoostReward, &IRewardRepositories::ArenaCoinBoost>>;

}  // namespace Brask::Tezra::Online
