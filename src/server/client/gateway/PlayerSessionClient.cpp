/*
 * Builds the answers to the session launch and refresh calls by combining the server's POST answer
 * with data read from the blueprint repositories. PlayerSessionClient calls a factory's
 * CreateAsync, then passes the finished answer's last-update times to the provider. Two
 * configuration switches decide whether costumes and client configuration from blueprints
 * overwrite what the server sent. The public coroutines that need members after a wait copy the
 * shared pointers into locals first, because a coroutine's frame keeps its parameters and locals
 * alive but not the object behind `this`.
 */
#include "server/client/gateway/PlayerSessionClient.h"

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "server/client/blueprints/BlueprintClients.h"

#include "runtime/json/JsonRecord.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/WhenAll.h"
#include "server/client/config/ApiGatewayConfiguration.h"

namespace Brask::Tezra::Gateway::Clients {

namespace Configs = GameServer::Common::Http::Configs;
namespace Models = GameServer::Common::Models::Configs;

namespace {

// For settings that hold one record where the repository returns a list: the first one is taken
// and later ones are ignored. An empty list gives a null pointer, and a null first entry is passed
// on as it is.
template <class TItem>
std::shared_ptr<TItem> FirstOrNone(const std::vector<std::shared_ptr<TItem>>& items) {
    return items.empty() ? nullptr : items.front();
}

// Takes the client pointer and token by value, so the coroutine frame owns them across the wait
// even if the calling factory is gone by then.
Runtime::Task<CostumeList> ReadCostumes(BlueprintClientsPtr blueprintClients, Runtime::CancellationToken token) {
    auto records = co_await blueprintClients->Costumes()->GetAllAsync(token);
    CostumeList costumes;
    costumes.reserve(records.size());
    for (const auto& record : records) {
        // Null records are dropped and the others copied in order, so the result can be shorter
        // than what was read: three records with one null give two costumes.
        if (record) costumes.push_back(*record);
    }
    co_return costumes;
}

}  // namespace

LaunchSessionResponseHttpFactory::LaunchSessionResponseHttpFactory(ConfigurationPtr configuration,
                                                                   HttpClientPtr httpClient,
                                                                   BlueprintClientsPtr blueprintClients)
    : m_configuration(Required(std::move(configuration), "configuration")),
      m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_blueprintClients(Required(std::move(blueprintClients), "blueprintClients")) {}

Runtime::Task<Sessions::LaunchSessionResponseV6> LaunchSessionResponseHttpFactory::CreateAsync(
    Sessions::LaunchSessionRequest request, Runtime::CancellationToken token) {
    // Copied before the first wait, since the switches are read again after it. Code below the
    // wait should use this local and not the member.
    const ConfigurationPtr configuration = m_configuration;
    // The POST is created before the blueprint loads and not awaited yet; awaiting it here would
    // make the calls run one after another.
    Runtime::Task<Sessions::LaunchSessionResponseV6> posting =
        m_httpClient->PostAsync<Sessions::LaunchSessionResponseV6>(Uri, std::move(request));
    Runtime::Task<CostumeList> costumes = LoadCostumes(token);
    Runtime::Task<std::optional<Configs::ConfigResponse>> configs = LoadClientConfigs(token);
    // Every one has ended before a failure of any reaches the caller.
    co_await Runtime::WhenAll(posting, costumes, configs);

    // The tasks have finished by now, so these awaits only fetch results.
    Sessions::LaunchSessionResponseV6 answer = co_await posting;
    // The switch is tested again because LoadCostumes returns an empty list when it is off, and
    // assigning that would wipe the costumes the server sent. The same holds for the configuration
    // below, where the value would be none.
    if (configuration->LoadCostumesFromBlueprints) answer.Costumes = co_await costumes;
    if (configuration->LoadConfigsFromBlueprints) answer.Config = co_await configs;
    co_return answer;
}

// Not a coroutine itself: it hands back either an already finished task or the one from
// ReadCostumes.
Runtime::Task<CostumeList> LaunchSessionResponseHttpFactory::LoadCostumes(Runtime::CancellationToken token) {
    if (!m_configuration->LoadCostumesFromBlueprints) return Runtime::FromResult(CostumeList());
    return ReadCostumes(m_blueprintClients, std::move(token));
}

Runtime::Task<std::optional<Configs::ConfigResponse>> LaunchSessionResponseHttpFactory::LoadClientConfigs(
    Runtime::CancellationToken token) {
    if (!m_configuration->LoadConfigsFromBlueprints) co_return std::nullopt;
    const BlueprintClientsPtr blueprints = m_blueprintClients;
    // The six reads are created before any is awaited, so they can overlap. Putting co_await on
    // these lines would make each wait for the one before.
    auto events = blueprints->Events()->GetAllAsync(token);
    auto regions = blueprints->Regions()->GetAllAsync(token);
    auto clanRankLevels = blueprints->ClanRankLevels()->GetAllAsync(token);
    auto clanBattleEvents = blueprints->ClanBattleEvents()->GetAllAsync(token);
    auto scoreTournaments = blueprints->ScoreTournamentConfigs()->GetAllAsync(token);
    auto playerActivities = blueprints->PlayerActivities()->GetAllAsync(token);
    // A failed read throws from here, before the configuration is built, so a half-filled one is
    // never returned.
    co_await Runtime::WhenAll(events, regions, clanRankLevels, clanBattleEvents, scoreTournaments, playerActivities);

    Configs::ConfigResponse config;
    config.EventConfig = FirstOrNone(co_await events);
    for (const auto& region : co_await regions) {
        // The cast selects the Models::Region part of the blueprint record, which is what the
        // answer's list takes. Null records are skipped, as they are for the clan rank levels
        // below.
        if (region) config.RegionList.push_back(static_cast<const Models::Region&>(*region));
    }
    // Created even when there are no levels, so after a load ClanRankConfig is never null but may
    // hold an empty list. The fields filled through FirstOrNone are null when their repository is
    // empty.
    config.ClanRankConfig = std::make_shared<Models::ClanRankConfig>();
    for (const auto& level : co_await clanRankLevels) {
        if (level) config.ClanRankConfig->ClanRankLevels.push_back(static_cast<const Models::ClanRankLevel&>(*level));
    }
    config.ClanBattleEventConfig = FirstOrNone(co_await clanBattleEvents);
    config.ScoreTournamentConfig = FirstOrNone(co_await scoreTournaments);
    config.PlayerActivityConfig = FirstOrNone(co_await playerActivities);
    co_return config;
}

RefreshSessionResponseHttpFactory::RefreshSessionResponseHttpFactory(ConfigurationPtr configuration,
                                                                     HttpClientPtr httpClient,
                                                                     BlueprintClientsPtr blueprintClients)
    : m_configuration(Required(std::move(configuration), "configuration")),
      m_httpClient(Required(std::move(httpClient), "httpClient")),
      m_blueprintClients(Required(std::move(blueprintClients), "blueprintClients")) {}

Runtime::Task<Sessions::RefreshSessionResponseV5> RefreshSessionResponseHttpFactory::CreateAsync(
    Sessions::RefreshSessionRequestV2 request, Runtime::CancellationToken token) {
    // Both pointers are needed after the POST has been awaited, so both are copied here.
    const ConfigurationPtr configuration = m_configuration;
    const BlueprintClientsPtr blueprints = m_blueprintClients;
    Runtime::Task<Sessions::RefreshSessionResponseV5> posting =
        m_httpClient->PostAsync<Sessions::RefreshSessionResponseV5>(Uri, std::move(request));
    Sessions::RefreshSessionResponseV5 answer = co_await posting;
    // The read starts only once the POST has succeeded, so a failed POST costs no blueprint read.
    // If the read throws, the server's answer is lost to the caller as well.
    if (configuration->LoadCostumesFromBlueprints) answer.Costumes = co_await ReadCostumes(blueprints, token);
    co_return answer;
}

// Changes the caller's object in place, and the shared pointer keeps it alive during the read. The
// assignment comes after the wait, so a failed read leaves the old costumes as they were.
Runtime::Task<void> RefreshSessionResponseHttpFactory::LoadCostumes(
    std::shared_ptr<Sessions::RefreshSessionResponseV5> response, Runtime::CancellationToken token) {
    if (!m_configuration->LoadCostumesFromBlueprints || !response) co_return;
    response->Costumes = co_await ReadCostumes(m_blueprintClients, std::move(token));
}

PlayerSessionClient::PlayerSessionClient(
    std::shared_ptr<LaunchSessionResponseHttpFactory> launchFactory,
    std::shared_ptr<RefreshSessionResponseHttpFactory> refreshFactory,
    std::shared_ptr<GameServer::Common::Blueprints::IBlueprintLastUpdateTimesProvider> lastUpdateTimesProvider)
    : m_launchFactory(Required(std::move(launchFactory), "launchFactory")),
      m_refreshFactory(Required(std::move(refreshFactory), "refreshFactory")),
      m_lastUpdateTimesProvider(Required(std::move(lastUpdateTimesProvider), "lastUpdateTimesProvider")) {}

Runtime::Task<Sessions::LaunchSessionResponseV6> PlayerSessionClient::GetLaunchSessionAsync(
    Sessions::LaunchSessionRequest request, Runtime::CancellationToken token) {
    // Held locally so that the provider is still reachable when the answer arrives.
    const auto lastUpdateTimes = m_lastUpdateTimesProvider;
    Sessions::LaunchSessionResponseV6 answer = co_await m_launchFactory->CreateAsync(std::move(request), token);
    // Runs only after CreateAsync has succeeded, because an exception leaves the coroutine at the
    // await above. When calls overlap, the provider is told in the order their answers complete,
    // not the order they were started.
    lastUpdateTimes->SetLastUpdateTimes(
        answer.BlueprintLastUpdateTimes.value_or(GameServer::Common::Blueprints::BlueprintLastUpdateTimes()));
    co_return answer;
}

Runtime::Task<Sessions::RefreshSessionResponseV5> PlayerSessionClient::GetRefreshSessionAsync(
    Sessions::RefreshSessionRequestV2 request, Runtime::CancellationToken token) {
    const auto lastUpdateTimes = m_lastUpdateTimesProvider;
    Sessions::RefreshSessionResponseV5 answer = co_await m_refreshFactory->CreateAsync(std::move(request), token);
    // Same step as after a launch, on the same provider: an answer without times passes a
    // default-constructed set instead of skipping the call.
    lastUpdateTimes->SetLastUpdateTimes(
        answer.BlueprintLastUpdateTimes.value_or(GameServer::Common::Blueprints::BlueprintLastUpdateTimes()));
    co_return answer;
}

}  // namespace Brask::Tezra::Gateway::Clients
