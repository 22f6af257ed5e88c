#include "server/client/blueprints/BlueprintClients.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Online {

namespace {

template <class T>
std::shared_ptr<T> Required(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

template <class TRepository>
std::shared_ptr<TRepository> MakeFamily(const char* resourceName, const BlueprintHttpClientPtr& httpClient,
                                        const BlueprintSerializerPtr& serializer,
                                        const std::optional<std::string>& repositoryPath,
                                        const LastUpdateTimesProviderPtr& provider,
                                        const BlueprintConfigurationPtr& configuration) {
    return std::make_shared<TRepository>(resourceName, httpClient, serializer, repositoryPath, provider, configuration,
                                         false);
}

}  // namespace

Runtime::Task<void> BlueprintBatchOperator::LoadAll(const std::vector<BlueprintBatchMember>& members) {
    std::vector<Runtime::Task<>> reads;
    for (const BlueprintBatchMember& member : members) {
        if (!member.LoadAll) continue;
        try {
            reads.push_back(member.LoadAll());
        } catch (...) {
            reads.push_back(Runtime::FromException<void>(std::current_exception()));
        }
    }
    return Runtime::WhenAll(std::move(reads));
}

Runtime::Task<void> BlueprintBatchOperator::EraseAll(const std::vector<BlueprintBatchMember>& members) {
    std::vector<Runtime::Task<>> erases;
    for (const BlueprintBatchMember& member : members) {
        if (!member.Erasable) continue;
        auto erasable = member.Erasable;
        auto erase = [erasable] { erasable->Erase(std::nullopt); };
        erases.push_back(Runtime::Run(std::move(erase)));
    }
    return Runtime::WhenAll(std::move(erases));
}

RewardRepositories::RewardRepositories(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                                       std::optional<std::string> repositoryPath,
                                       std::shared_ptr<BlueprintBatchOperator> batchOperator,
                                       LastUpdateTimesProviderPtr lastUpdateTimesProvider,
                                       BlueprintConfigurationPtr configuration,
                                       std::shared_ptr<IRewardRepositories> builtInCatalogues)
    : m_batchOperator(Required(std::move(batchOperator), "batchOperator")),
      m_builtIns(Required(std::move(builtInCatalogues), "builtInCatalogues")) {
    Required(httpClient, "httpClient");
    Required(serializer, "serializer");
    Required(lastUpdateTimesProvider, "lastUpdateTimesProvider");
    Required(configuration, "configuration");
    const auto make = [&](auto* tag, const char* resourceName) {
        using Repository = std::remove_pointer_t<decltype(tag)>;
        return MakeFamily<Repository>(resourceName, httpClient, serializer, repositoryPath, lastUpdateTimesProvider,
                                      configuration);
    };
    m_avatar = make(static_cast<AvatarRewardBlueprintClientRepository*>(nullptr), "game/1/avatar-reward-config");
    m_costume = make(static_cast<CostumeRewardBlueprintClientRepository*>(nullptr), "game/1/costume-reward-config");
    m_costumeEvolution = make(static_cast<CostumeEvolutionRewardBlueprintClientRepository*>(nullptr),
                              "game/1/costume-evolution-reward-config");
    m_feather = make(static_cast<FeatherRewardClientRepository*>(nullptr), "game/1/feather-reward");
    m_seasonPassPoints = make(static_cast<SeasonPassPointsRewardBlueprintClientRepository*>(nullptr),
                              "game/1/season-pass-points-config");
    m_sparkle = make(static_cast<SparkleRewardBlueprintClientRepository*>(nullptr), "game/1/sparkle-reward-config");
}

std::vector<BlueprintBatchMember> RewardRepositories::BatchMembers() {
    using M = BlueprintBatchMember;
    return {
        M::Of("AvatarRewards", AvatarRewards()),
        M::Of("CostumeRewards", CostumeRewards()),
        M::Of("CostumeEvolutionRewards", CostumeEvolutionRewards()),
        M::Of("ArenaRewards", ArenaRewards()),
        M::Of("DuplicateCostumeCoinRewards", DuplicateCostumeCoinRewards()),
        M::Of("DuplicateCostumeRewards", DuplicateCostumeRewards()),
        M::Of("EagleCoinRewards", EagleCoinRewards()),
        M::Of("EaglePointRewards", EaglePointRewards()),
        M::Of("EventRewards", EventRewards()),
        M::Of("EventTicketRewards", EventTicketRewards()),
        M::Of("ExtraCardRewards", ExtraCardRewards()),
        M::Of("FeatherRewards", FeatherRewards()),
        M::Of("FoodRewards", FoodRewards()),
        M::Of("GachaRewards", GachaRewards()),
        M::Of("InfiniteHeartsRewards", InfiniteHeartsRewards()),
        M::Of("RainbowFeatherRewards", RainbowFeatherRewards()),
        M::Of("RandomFeatherRewards", RandomFeatherRewards()),
        M::Of("SagaEnergyRewards", SagaEnergyRewards()),
        M::Of("SeasonPassRewards", SeasonPassRewards()),
        M::Of("SeasonPassPointRewards", SeasonPassPointRewards()),
        M::Of("SparkleRewards", SparkleRewards()),
        M::Of("SpellRewards", SpellRewards()),
        M::Of("TofRewards", TofRewards()),
        M::Of("WalletRewards", WalletRewards()),
        M::Of("ArenaCoinBoost", ArenaCoinBoost()),
    };
}

Runtime::Task<void> RewardRepositories::LoadAllAsync(Runtime::CancellationToken) {
    return m_batchOperator->LoadAllAsync(*this);
}

Runtime::Task<void> RewardRepositories::EraseAllAsync() { return m_batchOperator->EraseAllAsync(*this); }

BlueprintClients::BlueprintClients(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                                   std::shared_ptr<Bp::IBlueprintDecryptor> decryptor,
                                   std::shared_ptr<Bp::IEncryptedJsonRepositoryFileHandler> encryptedFileHandler,
                                   std::optional<std::string> repositoryPath,
                                   std::shared_ptr<BlueprintBatchOperator> batchOperator,
                                   LastUpdateTimesProviderPtr lastUpdateTimesProvider,
                                   BlueprintConfigurationPtr configuration,
                                   std::shared_ptr<IRewardRepositories> rewardRepositories)
    : m_lastUpdateTimesProvider(Required(std::move(lastUpdateTimesProvider), "lastUpdateTimesProvider")),
      m_configuration(Required(std::move(configuration), "configuration")),
      m_batchOperator(Required(std::move(batchOperator), "batchOperator")),
      m_rewardRepositories(Required(std::move(rewardRepositories), "rewardRepositories")) {
    Required(httpClient, "httpClient");
    Required(serializer, "serializer");
    const auto& p = m_lastUpdateTimesProvider;
    const auto& c = m_configuration;
    m_clanBattleEvents = MakeFamily<ClanBattleEventBlueprintClientRepository>("game/1/clan-battle-event-config",
                                                                             httpClient, serializer, repositoryPath, p, c);
    m_clanRankLevels = MakeFamily<ClanRankLevelBlueprintClientRepository>("game/1/clan-rank-level-config", httpClient,
                                                                         serializer, repositoryPath, p, c);
    m_events = MakeFamily<EventBlueprintClientRepository>("game/1/event-config", httpClient, serializer, repositoryPath,
                                                          p, c);
    m_playerActivities = MakeFamily<PlayerActivityBlueprintClientRepository>("game/1/player-activity-config",
                                                                             httpClient, serializer, repositoryPath, p, c);
    m_regions = MakeFamily<RegionBlueprintClientRepository>("game/1/region-config", httpClient, serializer,
                                                            repositoryPath, p, c);
    m_scoreTournamentConfigs = MakeFamily<ScoreTournamentBlueprintClientRepository>(
        "game/1/score-tournament-config", httpClient, serializer, repositoryPath, p, c);
    m_costumes = MakeFamily<CostumeBlueprintClientRepository>("game/1/costume-config", httpClient, serializer,
                                                              repositoryPath, p, c);
    m_seasonPass = MakeFamily<SeasonPassBlueprintClient>("game/1/seasonpass/blueprint", httpClient, serializer,
                                                         repositoryPath, p, c);
    m_sparkles = MakeFamily<SparklesBlueprintClient>("game/1/sparkles/blueprint", httpClient, serializer,
                                                     repositoryPath, p, c);
    m_clanLeagues = MakeFamily<ClanLeagueBlueprintRepository>("game/1/clans/leagues", httpClient, serializer,
                                                              repositoryPath, p, c);
    m_clanLeagueBattles =
        std::make_shared<CompositeClanLeagueBattleBlueprintRepository>(httpClient, serializer, repositoryPath, p, c);
    m_encryptedRezidEdUrereru = std::make_shared<EncryptedRezidEdUrereruBlueprintRepository>(
        "game/1/tower-of-fortune-config-encrypted", httpClient, serializer, Required(std::move(decryptor), "decryptor"),
        Required(std::move(encryptedFileHandler), "encryptedFileHandler"), repositoryPath, p, c, false);
}

std::vector<BlueprintBatchMember> BlueprintClients::BatchMembers() {
    using M = BlueprintBatchMember;
    return {
        M::Of("ClanBattleEvents", m_clanBattleEvents),
        M::Of("ClanRankLevels", m_clanRankLevels),
        M::Of("Events", m_events),
        M::Of("PlayerActivities", m_playerActivities),
        M::Of("Regions", m_regions),
        M::Of("ScoreTournamentConfigs", m_scoreTournamentConfigs),
        M::Of("Costumes", m_costumes),
        M::Of("SeasonPass", m_seasonPass),
        M::Of("Sparkles", m_sparkles),
        // Read and erased by its own LoadAllAsync and EraseAllAsync.
        M::None("RewardRepositories"),
        M::Of("ClanLeagues", m_clanLeagues),
        M::None("ClanLeagueBattles"),
        M::Of("EncryptedRezidEdUrereru", m_encryptedRezidEdUrereru),
    };
}

Runtime::Task<void> BlueprintClients::LoadAllAsync() {
    std::vector<Runtime::Task<>> both;
    both.push_back(m_batchOperator->LoadAllAsync(*this));
    both.push_back(m_rewardRepositories->LoadAllAsync(Runtime::CancellationToken::None()));
    return Runtime::WhenAll(std::move(both));
}

Runtime::Task<void> BlueprintClients::EraseAllAsync() {
    std::vector<Runtime::Task<>> both;
    both.push_back(m_batchOperator->EraseAllAsync(*this));
    both.push_back(m_rewardRepositories->EraseAllAsync());
    return Runtime::WhenAll(std::move(both));
}

}  // namespace Brask::Tezra::Online
