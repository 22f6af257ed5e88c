#pragma once
// The gateway's blueprint repositories: one per family of configuration
// records the game server publishes, the reward definition repositories, and
// the batch operations over them.
//
// A family is a BlueprintClientAsyncRepository of its resource name, cached
// as "<folder>/<resource with '/' as '-'>.json" (the Tower of Fortune family
// encrypted, through the blueprint decryptor and the sealed file handler).
// A family is refreshed at its first read after it was made or erased (see
// CachingBlueprintClientRepositoryAsync).
//
// BlueprintBatchOperator runs one operation over every member of a bundle:
// each bundle lists its members explicitly, one per property, each with its
// read (GetAllAsync, when it has one) and its erasable cache (when it keeps
// one). LoadAllAsync starts every read together; EraseAllAsync erases every
// cache on the worker pool, each erase waiting for a load of its family in
// progress. Both complete when every member has ended and fail with the
// errors of those that failed; the others keep what they did.
//
// RewardRepositories holds the 25 reward definition repositories: the five
// downloaded kinds are made here, the built-in catalogues are handed in by
// the resources and rewards subsystem (this layer cannot build them).
//
// Threads: reads and batches start on the main thread.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commons/data_access/IJsonRepositoryFileHandler.h"
#include "commons/net/IHttpClient.h"
#include "commons/serialization/IJsonSerializer.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"
#include "server/client/gateway/RewardRepositories.h"
#include "server/model/blueprints/BlueprintClientRepositories.h"
#include "server/model/blueprints/BlueprintLastUpdateTimes.h"
#include "server/model/blueprints/BlueprintTypeNames.h"
#include "server/model/blueprints/EncryptedBlueprintRepositories.h"
#include "server/model/clans/ClanLeague.h"
#include "server/model/common/ClanRankConfig.h"
#include "server/model/common/EventConfig.h"
#include "server/model/common/RegionConfig.h"
#include "server/model/common/ScoreTournamentConfiguration.h"
#include "server/model/costumes/Costume.h"
#include "server/model/rewards/BlueprintRewards.h"
#include "server/model/rewards/RewardBase.h"
#include "server/ports/rewards/SparkleBlueprint.h"
#include "server/ports/rewards/SparkleRepositories.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "server/ports/season_pass/SeasonPassBlueprintRepositories.h"
#include "server/ports/tower_of_fortune/TowerConfig.h"

namespace Brask::Tezra::Online {

namespace Bp = GameServer::Common::Blueprints;
namespace Configs = GameServer::Common::Models::Configs;
using BlueprintHttpClientPtr = std::shared_ptr<Brask::Commons::System::Net::Http::IHttpClient>;
using BlueprintSerializerPtr = std::shared_ptr<Brask::Commons::System::Serialization::Json::IJsonSerializer>;
using LastUpdateTimesProviderPtr = std::shared_ptr<Bp::IBlueprintLastUpdateTimesProvider>;
using BlueprintConfigurationPtr = std::shared_ptr<Bp::IBlueprintConfiguration>;

// --- batches -------------------------------------------------------------------

// One property of a bundle, as the batch operations see it.
struct BlueprintBatchMember {
    std::string Name;
    // Empty when the member has nothing to read.
    std::function<Runtime::Task<void>()> LoadAll;
    // Null when the member keeps no cache.
    std::shared_ptr<Brask::Commons::System::DataAccess::Json::IErasableJsonRepository> Erasable;

    // A member read by GetAllAsync (no cancellation) when it has one and
    // erased when it keeps a cache.
    template <class TRepository>
    static BlueprintBatchMember Of(std::string name, const std::shared_ptr<TRepository>& repository) {
        BlueprintBatchMember member{std::move(name), {}, nullptr};
        if constexpr (requires { repository->GetAllAsync(Runtime::CancellationToken::None()); }) {
            if (repository) {
                member.LoadAll = [repository] {
                    return Discard(repository->GetAllAsync(Runtime::CancellationToken::None()));
                };
            }
        }
        member.Erasable =
            std::dynamic_pointer_cast<Brask::Commons::System::DataAccess::Json::IErasableJsonRepository>(repository);
        return member;
    }
    // A member that takes part in neither batch.
    static BlueprintBatchMember None(std::string name) { return BlueprintBatchMember{std::move(name), {}, nullptr}; }

private:
    template <class T>
    static Runtime::Task<void> Discard(Runtime::Task<T> task) {
        co_await task;
    }
};

class BlueprintBatchOperator {
public:
    template <class TBundle>
    Runtime::Task<void> LoadAllAsync(TBundle& bundle) {
        return LoadAll(bundle.BatchMembers());
    }
    template <class TBundle>
    Runtime::Task<void> EraseAllAsync(TBundle& bundle) {
        return EraseAll(bundle.BatchMembers());
    }

    static Runtime::Task<void> LoadAll(const std::vector<BlueprintBatchMember>& members);
    static Runtime::Task<void> EraseAll(const std::vector<BlueprintBatchMember>& members);
};

// --- families ------------------------------------------------------------------

#define TEZRA_BLUEPRINT_FAMILY(Name, Record, Key)                                              \
    class Name final : public Bp::BlueprintClientAsyncRepository<Record, Key> {                \
    public:                                                                                    \
        using Bp::BlueprintClientAsyncRepository<Record, Key>::BlueprintClientAsyncRepository; \
    };

TEZRA_BLUEPRINT_FAMILY(ClanBattleEventBlueprintClientRepository, Configs::ClanBattleEventConfig, std::string)
TEZRA_BLUEPRINT_FAMILY(ClanRankLevelBlueprintClientRepository, Configs::ClanRankLevelConfig, Configs::ClanRank)
TEZRA_BLUEPRINT_FAMILY(EventBlueprintClientRepository, Configs::EventConfig, std::string)
TEZRA_BLUEPRINT_FAMILY(PlayerActivityBlueprintClientRepository, Configs::PlayerActivityConfig, std::string)
TEZRA_BLUEPRINT_FAMILY(RegionBlueprintClientRepository, Configs::RegionConfig, std::string)
TEZRA_BLUEPRINT_FAMILY(ScoreTournamentBlueprintClientRepository, Configs::ScoreTournamentConfiguration, std::string)
TEZRA_BLUEPRINT_FAMILY(CostumeBlueprintClientRepository, GameServer::Common::Models::Costumes::Costume, std::string)
TEZRA_BLUEPRINT_FAMILY(ClanLeagueBlueprintRepository, GameServer::Common::Models::Clans::ClanLeague, Runtime::Guid)

#undef TEZRA_BLUEPRINT_FAMILY

// The season blueprints, one per season; also read as the seasons current at a moment.
class SeasonPassBlueprintClient final
    : public Bp::BlueprintClientAsyncRepository<SeasonPass::Blueprints::SeasonPassBlueprint, Runtime::Guid>,
      public virtual SeasonPass::Blueprints::ISeasonPassBlueprintClient {
    using Base = Bp::BlueprintClientAsyncRepository<SeasonPass::Blueprints::SeasonPassBlueprint, Runtime::Guid>;

public:
    static constexpr const char* ResourceName = "game/1/seasonpass/blueprint";

    using Base::Base;
    using Interfaces =
        std::tuple<SeasonPass::Blueprints::ISeasonPassBlueprintClient,
                   Bp::IClientBlueprintRepository<SeasonPass::Blueprints::SeasonPassBlueprint, Runtime::Guid>>;

    SeasonPass::Blueprints::SeasonPassBlueprintList GetCurrent(Runtime::DateTime utcNow) override;
    Runtime::Task<SeasonPass::Blueprints::SeasonPassBlueprintList> GetCurrentAsync(
        Runtime::DateTime utcNow, Runtime::CancellationToken cancellationToken) override;
};

// The sparkle definitions, read through their named contracts.
class SparklesBlueprintClient final
    : public Bp::BlueprintClientAsyncRepository<Sparkles::SparkleBlueprint, std::string>,
      public virtual Sparkles::ISparklesBlueprintClient {
    using Base = Bp::BlueprintClientAsyncRepository<Sparkles::SparkleBlueprint, std::string>;

public:
    using Base::Base;
    using Interfaces = std::tuple<Sparkles::ISparklesBlueprintClient, Sparkles::IReadOnlySparkleRepository,
                                  Bp::IClientBlueprintRepository<Sparkles::SparkleBlueprint, std::string>>;
};

// The Tower of Fortune's family; its subsystem takes it over.
class EncryptedRezidEdUrereruBlueprintRepository final
    : public Bp::EncryptedBlueprintClientAsyncRepository<RezidEdUrereru::TowerConfig, RezidEdUrereru::TowerConfigId> {
public:
    using Bp::EncryptedBlueprintClientAsyncRepository<
        RezidEdUrereru::TowerConfig, RezidEdUrereru::TowerConfigId>::EncryptedBlueprintClientAsyncRepository;
};

class ClanLeagueBattleBlueprintRepository;

class ICompositeClanLeagueBattleBlueprintRepository {
public:
    virtual ~ICompositeClanLeagueBattleBlueprintRepository() = default;
};

// Keeps what a league's battle repository is made of; nothing fills its map
// yet, and it takes part in neither batch.
class CompositeClanLeagueBattleBlueprintRepository final : public ICompositeClanLeagueBattleBlueprintRepository {
public:
    CompositeClanLeagueBattleBlueprintRepository(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                                                 std::optional<std::string> repositoryPath,
                                                 LastUpdateTimesProviderPtr lastUpdateTimesProvider,
                                                 BlueprintConfigurationPtr configuration)
        : m_httpClient(std::move(httpClient)),
          m_serializer(std::move(serializer)),
          m_repositoryPath(std::move(repositoryPath)),
          m_lastUpdateTimesProvider(std::move(lastUpdateTimesProvider)),
          m_configuration(std::move(configuration)) {}

private:
    BlueprintHttpClientPtr m_httpClient;
    BlueprintSerializerPtr m_serializer;
    std::optional<std::string> m_repositoryPath;
    LastUpdateTimesProviderPtr m_lastUpdateTimesProvider;
    BlueprintConfigurationPtr m_configuration;
    std::map<Runtime::Guid, std::shared_ptr<ClanLeagueBattleBlueprintRepository>> m_repositories;
};

// --- reward definitions --------------------------------------------------------

// A downloaded reward kind: a blueprint family keyed by RewardId that also
// reads as a reward repository, in task and blocking forms (the blocking
// ones run the read on the worker pool).
template <class TReward>
class RewardBlueprintClientRepository : public Bp::BlueprintClientAsyncRepository<TReward, RewardModels::RewardId>,
                                        public RewardModels::IReadOnlyRewardRepositoryAsync<TReward>,
                                        public RewardModels::IReadOnlyRewardRepository<TReward> {
    using Base = Bp::BlueprintClientAsyncRepository<TReward, RewardModels::RewardId>;

public:
    using Base::Base;
    // The repository's own blocking read stays visible beside the reward one.
    using Base::Get;

    std::shared_ptr<TReward> Get(RewardModels::RewardId rewardId) override { return Base::Get(rewardId); }
    std::vector<std::shared_ptr<TReward>> GetAll() override { return Base::GetAll(); }
    Runtime::Task<std::shared_ptr<TReward>> GetAsync(RewardModels::RewardId rewardId) override {
        return Base::GetAsync(rewardId);
    }
    Runtime::Task<std::vector<std::shared_ptr<TReward>>> GetAllAsync(Runtime::CancellationToken token) override {
        return Base::GetAllAsync(std::move(token));
    }
};

#define TEZRA_REWARD_BLUEPRINT(Name, Reward)                                            \
    class Name final : public RewardBlueprintClientRepository<Reward> {                 \
    public:                                                                             \
        using RewardBlueprintClientRepository<Reward>::RewardBlueprintClientRepository; \
    };

// The flock's and the season pass's kinds; their subsystems take them over.
TEZRA_REWARD_BLUEPRINT(AvatarRewardBlueprintClientRepository, RewardModels::AvatarReward)
TEZRA_REWARD_BLUEPRINT(CostumeRewardBlueprintClientRepository, RewardModels::CostumeReward)
TEZRA_REWARD_BLUEPRINT(CostumeEvolutionRewardBlueprintClientRepository, RewardModels::CostumeEvolutionReward)
TEZRA_REWARD_BLUEPRINT(FeatherRewardClientRepository, RewardModels::FeatherReward)
TEZRA_REWARD_BLUEPRINT(SeasonPassPointsRewardBlueprintClientRepository, RewardModels::SeasonPassPointsReward)

#undef TEZRA_REWARD_BLUEPRINT

// The sparkle rewards, read through their named contracts and as a reward
// repository.
class SparkleRewardBlueprintClientRepository final
    : public RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>,
      public virtual Sparkles::Rewards::ISparkleRewardBlueprintClientRepository {
public:
    using RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>::RewardBlueprintClientRepository;
    using RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>::Get;
    using RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>::GetAll;
    using RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>::GetAsync;
    using RewardBlueprintClientRepository<Sparkles::Rewards::SparkleReward>::GetAllAsync;
    using Interfaces = std::tuple<Sparkles::Rewards::ISparkleRewardBlueprintClientRepository,
                                  Sparkles::Rewards::IReadOnlySparkleRewardBlueprintRepository,
                                  RewardModels::IReadOnlyRewardRepositoryAsync<Sparkles::Rewards::SparkleReward>>;
};

class RewardRepositories final : public IRewardRepositories {
public:
    // `builtInCatalogues` answers the built-in kinds (its downloaded kinds are
    // not used). ArgumentNullException for a null service.
    RewardRepositories(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                       std::optional<std::string> repositoryPath, std::shared_ptr<BlueprintBatchOperator> batchOperator,
                       LastUpdateTimesProviderPtr lastUpdateTimesProvider, BlueprintConfigurationPtr configuration,
                       std::shared_ptr<IRewardRepositories> builtInCatalogues);

    RewardRepositoryPtr<RewardModels::AvatarReward> AvatarRewards() override { return m_avatar; }
    RewardRepositoryPtr<RewardModels::CostumeReward> CostumeRewards() override { return m_costume; }
    RewardRepositoryPtr<RewardModels::CostumeEvolutionReward> CostumeEvolutionRewards() override {
        return m_costumeEvolution;
    }
    RewardRepositoryPtr<RewardModels::ArenaReward> ArenaRewards() override { return m_builtIns->ArenaRewards(); }
    RewardRepositoryPtr<RewardModels::DuplicateCostumeCoinsReward> DuplicateCostumeCoinRewards() override {
        return m_builtIns->DuplicateCostumeCoinRewards();
    }
    RewardRepositoryPtr<RewardModels::DuplicateCostumeReward> DuplicateCostumeRewards() override {
        return m_builtIns->DuplicateCostumeRewards();
    }
    RewardRepositoryPtr<RewardModels::EagleCoinReward> EagleCoinRewards() override {
        return m_builtIns->EagleCoinRewards();
    }
    RewardRepositoryPtr<RewardModels::EaglePointReward> EaglePointRewards() override {
        return m_builtIns->EaglePointRewards();
    }
    RewardRepositoryPtr<RewardModels::EventReward> EventRewards() override { return m_builtIns->EventRewards(); }
    RewardRepositoryPtr<RewardModels::EventTicketReward> EventTicketRewards() override {
        return m_builtIns->EventTicketRewards();
    }
    RewardRepositoryPtr<RewardModels::ExtraCardReward> ExtraCardRewards() override {
        return m_builtIns->ExtraCardRewards();
    }
    RewardRepositoryPtr<RewardModels::FeatherReward> FeatherRewards() override { return m_feather; }
    RewardRepositoryPtr<RewardModels::FoodReward> FoodRewards() override { return m_builtIns->FoodRewards(); }
    RewardRepositoryPtr<RewardModels::GachaReward> GachaRewards() override { return m_builtIns->GachaRewards(); }
    RewardRepositoryPtr<RewardModels::InfiniteHeartsReward> InfiniteHeartsRewards() override {
        return m_builtIns->InfiniteHeartsRewards();
    }
    RewardRepositoryPtr<RewardModels::RainbowFeatherReward> RainbowFeatherRewards() override {
        return m_builtIns->RainbowFeatherRewards();
    }
    RewardRepositoryPtr<RewardModels::RandomFeatherReward> RandomFeatherRewards() override {
        return m_builtIns->RandomFeatherRewards();
    }
    RewardRepositoryPtr<RewardModels::SagaEnergyReward> SagaEnergyRewards() override {
        return m_builtIns->SagaEnergyRewards();
    }
    RewardRepositoryPtr<RewardModels::SeasonPassReward> SeasonPassRewards() override {
        return m_builtIns->SeasonPassRewards();
    }
    RewardRepositoryPtr<RewardModels::SeasonPassPointsReward> SeasonPassPointRewards() override {
        return m_seasonPassPoints;
    }
    RewardRepositoryPtr<Sparkles::Rewards::SparkleReward> SparkleRewards() override { return m_sparkle; }
    RewardRepositoryPtr<RewardModels::SpellReward> SpellRewards() override { return m_builtIns->SpellRewards(); }
    RewardRepositoryPtr<RewardModels::TofReward> TofRewards() override { return m_builtIns->TofRewards(); }
    RewardRepositoryPtr<RewardModels::WalletReward> WalletRewards() override { return m_builtIns->WalletRewards(); }
    RewardRepositoryPtr<RewardModels::ArenaCoinBoostReward> ArenaCoinBoost() override {
        return m_builtIns->ArenaCoinBoost();
    }

    Runtime::Task<void> LoadAllAsync(Runtime::CancellationToken token) override;
    Runtime::Task<void> EraseAllAsync() override;

    // Every property, in declaration order.
    std::vector<BlueprintBatchMember> BatchMembers();

private:
    std::shared_ptr<BlueprintBatchOperator> m_batchOperator;
    std::shared_ptr<IRewardRepositories> m_builtIns;
    std::shared_ptr<AvatarRewardBlueprintClientRepository> m_avatar;
    std::shared_ptr<CostumeRewardBlueprintClientRepository> m_costume;
    std::shared_ptr<CostumeEvolutionRewardBlueprintClientRepository> m_costumeEvolution;
    std::shared_ptr<FeatherRewardClientRepository> m_feather;
    std::shared_ptr<SeasonPassPointsRewardBlueprintClientRepository> m_seasonPassPoints;
    std::shared_ptr<SparkleRewardBlueprintClientRepository> m_sparkle;
};

// --- the bundle ----------------------------------------------------------------

class BlueprintClients final : public IBlueprintClients {
public:
    // ArgumentNullException for a null service.
    BlueprintClients(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                     std::shared_ptr<Bp::IBlueprintDecryptor> decryptor,
                     std::shared_ptr<Bp::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
                     std::optional<std::string> repositoryPath, std::shared_ptr<BlueprintBatchOperator> batchOperator,
                     LastUpdateTimesProviderPtr lastUpdateTimesProvider, BlueprintConfigurationPtr configuration,
                     std::shared_ptr<IRewardRepositories> rewardRepositories);

    std::shared_ptr<ClanBattleEventBlueprintClientRepository> ClanBattleEvents() override { return m_clanBattleEvents; }
    std::shared_ptr<ClanRankLevelBlueprintClientRepository> ClanRankLevels() override { return m_clanRankLevels; }
    std::shared_ptr<EventBlueprintClientRepository> Events() override { return m_events; }
    std::shared_ptr<PlayerActivityBlueprintClientRepository> PlayerActivities() override { return m_playerActivities; }
    std::shared_ptr<RegionBlueprintClientRepository> Regions() override { return m_regions; }
    std::shared_ptr<ScoreTournamentBlueprintClientRepository> ScoreTournamentConfigs() override {
        return m_scoreTournamentConfigs;
    }
    std::shared_ptr<CostumeBlueprintClientRepository> Costumes() override { return m_costumes; }
    std::shared_ptr<SeasonPassBlueprintClient> SeasonPass() override { return m_seasonPass; }
    std::shared_ptr<SparklesBlueprintClient> Sparkles() override { return m_sparkles; }
    std::shared_ptr<IRewardRepositories> RewardRepositories() override { return m_rewardRepositories; }
    std::shared_ptr<ClanLeagueBlueprintRepository> ClanLeagues() override { return m_clanLeagues; }
    std::shared_ptr<CompositeClanLeagueBattleBlueprintRepository> ClanLeagueBattles() override {
        return m_clanLeagueBattles;
    }
    std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> EncryptedRezidEdUrereru() override {
        return m_encryptedRezidEdUrereru;
    }

    Runtime::Task<void> LoadAllAsync() override;
    Runtime::Task<void> EraseAllAsync() override;

    // Every property, in declaration order.
    std::vector<BlueprintBatchMember> BatchMembers();

private:
    LastUpdateTimesProviderPtr m_lastUpdateTimesProvider;
    BlueprintConfigurationPtr m_configuration;
    std::shared_ptr<BlueprintBatchOperator> m_batchOperator;
    std::shared_ptr<IRewardRepositories> m_rewardRepositories;
    std::shared_ptr<ClanBattleEventBlueprintClientRepository> m_clanBattleEvents;
    std::shared_ptr<ClanRankLevelBlueprintClientRepository> m_clanRankLevels;
    std::shared_ptr<EventBlueprintClientRepository> m_events;
    std::shared_ptr<PlayerActivityBlueprintClientRepository> m_playerActivities;
    std::shared_ptr<RegionBlueprintClientRepository> m_regions;
    std::shared_ptr<ScoreTournamentBlueprintClientRepository> m_scoreTournamentConfigs;
    std::shared_ptr<CostumeBlueprintClientRepository> m_costumes;
    std::shared_ptr<SeasonPassBlueprintClient> m_seasonPass;
    std::shared_ptr<SparklesBlueprintClient> m_sparkles;
    std::shared_ptr<ClanLeagueBlueprintRepository> m_clanLeagues;
    std::shared_ptr<CompositeClanLeagueBattleBlueprintRepository> m_clanLeagueBattles;
    std::shared_ptr<EncryptedRezidEdUrereruBlueprintRepository> m_encryptedRezidEdUrereru;
};

}  // namespace Brask::Tezra::Online
