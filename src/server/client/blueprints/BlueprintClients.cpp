/*
 * Builds the gateway's repositories from shared services and runs load and erase batches across
 * them. Both bundle constructors check their services, gather them into one
 * BlueprintFamilyServices and make each downloaded family from it, so families of a bundle use the
 * same HTTP client, serializer, folder and configuration. A batch starts in a bundle, which passes
 * itself to the batch operator; the operator asks it for BatchMembers and turns that list into one
 * task per read or erase. BlueprintClients joins its own batch with that of the reward
 * repositories it was given, so one call covers both bundles.
 */
#include "server/client/blueprints/BlueprintClients.h"

#include "server/client/blueprints/BlueprintFamilies.h"

#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/ThreadPool.h"
#include "runtime/tasks/WhenAll.h"

namespace Brask::Tezra::Online {

namespace {

// Hands the pointer back so that a check can sit inside an initializer list or an argument; a null
// one throws ArgumentNullException carrying `name`.
template <class T>
std::shared_ptr<T> BlueprintClientsRequired(std::shared_ptr<T> service, const char* name) {
    if (!service) throw Runtime::ArgumentNullException(name);
    return service;
}

}  // namespace

// Starts the reads one after another on the calling thread without waiting in between, then
// returns a single task for them all. The member list is needed only until this returns, which
// matters because LoadAllAsync passes a temporary.
Runtime::Task<void> BlueprintBatchOperator::LoadAll(const std::vector<BlueprintBatchMember>& members) {
    std::vector<Runtime::Task<>> reads;
    for (const BlueprintBatchMember& member : members) {
        // An empty function means there is nothing to read, as for a member made by None or by Of
        // with a null repository.
        if (!member.LoadAll) continue;
        try {
            reads.push_back(member.LoadAll());
        } catch (...) {
            // A read that throws before giving a task becomes a failed task. Without this the
            // exception would leave the loop: later members would never start and the reads
            // already begun would go unawaited.
            reads.push_back(Runtime::FromException<void>(std::current_exception()));
        }
    }
    return Runtime::WhenAll(std::move(reads));
}

// Queues one erase per cached member on the worker pool, because Erase is a blocking call that may
// have to wait for a load of its family.
Runtime::Task<void> BlueprintBatchOperator::EraseAll(const std::vector<BlueprintBatchMember>& members) {
    std::vector<Runtime::Task<>> erases;
    for (const BlueprintBatchMember& member : members) {
        if (!member.Erasable) continue;
        // The lambda owns its own reference, since the member list is usually a temporary that is
        // gone before the pool runs the erase.
        auto erasable = member.Erasable;
        auto erase = [erasable] { erasable->Erase(std::nullopt); };
        erases.push_back(Runtime::Run(std::move(erase)));
    }
    return Runtime::WhenAll(std::move(erases));
}

// Members are initialized first, so a null batchOperator or builtInCatalogues is reported before a
// null service checked in the body.
RewardRepositories::RewardRepositories(BlueprintHttpClientPtr httpClient, BlueprintSerializerPtr serializer,
                                       std::optional<std::string> repositoryPath,
                                       std::shared_ptr<BlueprintBatchOperator> batchOperator,
                                       LastUpdateTimesProviderPtr lastUpdateTimesProvider,
                                       BlueprintConfigurationPtr configuration,
                                       std::shared_ptr<IRewardRepositories> builtInCatalogues)
    : m_batchOperator(BlueprintClientsRequired(std::move(batchOperator), "batchOperator")),
      m_builtIns(BlueprintClientsRequired(std::move(builtInCatalogues), "builtInCatalogues")) {
    // These checks take copies and drop the result, leaving the parameters intact for the moves
    // into `services` below. They must stay ahead of those moves, which empty the pointers.
    BlueprintClientsRequired(httpClient, "httpClient");
    BlueprintClientsRequired(serializer, "serializer");
    BlueprintClientsRequired(lastUpdateTimesProvider, "lastUpdateTimesProvider");
    BlueprintClientsRequired(configuration, "configuration");
    const BlueprintFamilyServices services{std::move(httpClient), std::move(serializer), std::move(repositoryPath),
                                           std::move(lastUpdateTimesProvider), std::move(configuration)};
    // The resource name also decides the cache file: "game/1/avatar-reward-config" is kept as
    // "game-1-avatar-reward-config.json". Names must therefore stay distinct across both bundles,
    // which can be given the same folder.
    m_avatar = MakeBlueprintFamily<AvatarRewardBlueprintClientRepository>("game/1/avatar-reward-config", services);
    m_costume = MakeBlueprintFamily<CostumeRewardBlueprintClientRepository>("game/1/costume-reward-config", services);
    m_costumeEvolution = MakeBlueprintFamily<CostumeEvolutionRewardBlueprintClientRepository>(
        "game/1/costume-evolution-reward-config", services);
    m_feather = MakeBlueprintFamily<FeatherRewardClientRepository>("game/1/feather-reward", services);
    m_seasonPassPoints = MakeBlueprintFamily<SeasonPassPointsRewardBlueprintClientRepository>(
        "game/1/season-pass-points-config", services);
    m_sparkle = MakeBlueprintFamily<SparkleRewardBlueprintClientRepository>("game/1/sparkle-reward-config", services);
}

// Built afresh on each call. Of picks the read at compile time from the pointer's declared type
// but finds the cache by a run-time cast, so a built-in catalogue is erased only if its object is
// an erasable repository. A property left out here is skipped by both batches.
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

// The token is not used: the reads are started with CancellationToken::None by the member list.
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
    : m_lastUpdateTimesProvider(
          BlueprintClientsRequired(std::move(lastUpdateTimesProvider), "lastUpdateTimesProvider")),
      m_configuration(BlueprintClientsRequired(std::move(configuration), "configuration")),
      m_batchOperator(BlueprintClientsRequired(std::move(batchOperator), "batchOperator")),
      m_rewardRepositories(BlueprintClientsRequired(std::move(rewardRepositories), "rewardRepositories")) {
    // Only these two are still unchecked parameters that `services` needs; the decryptor and file
    // handler are checked where the encrypted family is made.
    BlueprintClientsRequired(httpClient, "httpClient");
    BlueprintClientsRequired(serializer, "serializer");
    // The last two services come from the members, because their parameters were moved from in the
    // initializer list and are now null.
    const BlueprintFamilyServices services{std::move(httpClient), std::move(serializer), std::move(repositoryPath),
                                           m_lastUpdateTimesProvider, m_configuration};
    m_clanBattleEvents =
        MakeBlueprintFamily<ClanBattleEventBlueprintClientRepository>("game/1/clan-battle-event-config", services);
    m_clanRankLevels =
        MakeBlueprintFamily<ClanRankLevelBlueprintClientRepository>("game/1/clan-rank-level-config", services);
    m_events = MakeBlueprintFamily<EventBlueprintClientRepository>("game/1/event-config", services);
    m_playerActivities =
        MakeBlueprintFamily<PlayerActivityBlueprintClientRepository>("game/1/player-activity-config", services);
    m_regions = MakeBlueprintFamily<RegionBlueprintClientRepository>("game/1/region-config", services);
    m_scoreTournamentConfigs =
        MakeBlueprintFamily<ScoreTournamentBlueprintClientRepository>("game/1/score-tournament-config", services);
    m_costumes = MakeBlueprintFamily<CostumeBlueprintClientRepository>("game/1/costume-config", services);
    m_seasonPass = MakeBlueprintFamily<SeasonPassBlueprintClient>(SeasonPassBlueprintClient::ResourceName, services);
    m_sparkles = MakeBlueprintFamily<SparklesBlueprintClient>("game/1/sparkles/blueprint", services);
    m_clanLeagues = MakeBlueprintFamily<ClanLeagueBlueprintRepository>("game/1/clans/leagues", services);
    // Made directly rather than as a family: it has no resource name and just keeps copies of the
    // services.
    m_clanLeagueBattles = std::make_shared<CompositeClanLeagueBattleBlueprintRepository>(
        services.HttpClient, services.Serializer, services.RepositoryPath, services.LastUpdateTimesProvider,
        services.Configuration);
    // A null decryptor or file handler throws here, after the other families were made; those are
    // released as the constructor unwinds. If both are null, either may be the one named, as C++
    // does not fix the order in which arguments are evaluated.
    m_encryptedRezidEdUrereru = MakeEncryptedRezidEdUrereruFamily(
        "game/1/tower-of-fortune-config-encrypted", services,
        BlueprintClientsRequired(std::move(decryptor), "decryptor"),
        BlueprintClientsRequired(std::move(encryptedFileHandler), "encryptedFileHandler"));
}

// None entries keep the list matched to the properties while adding no task to either batch.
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

// Both batches are started before either is awaited, so the bundle's families and the rewards load
// side by side.
Runtime::Task<void> BlueprintClients::LoadAllAsync() {
    std::vector<Runtime::Task<>> both;
    both.push_back(m_batchOperator->LoadAllAsync(*this));
    both.push_back(m_rewardRepositories->LoadAllAsync(Runtime::CancellationToken::None()));
    return Runtime::WhenAll(std::move(both));
}

// The caches are gone only once the returned task has completed, not when this call returns.
Runtime::Task<void> BlueprintClients::EraseAllAsync() {
    std::vector<Runtime::Task<>> both;
    both.push_back(m_batchOperator->EraseAllAsync(*this));
    both.push_back(m_rewardRepositories->EraseAllAsync());
    return Runtime::WhenAll(std::move(both));
}

}  // namespace Brask::Tezra::Online
