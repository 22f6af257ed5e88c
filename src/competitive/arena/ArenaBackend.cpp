/*
 * Looks up other players' arena records, trying the shared player cache first and the game server
 * second, and gives the lobby controller bodies that do nothing but throw. The lookup needs both
 * of its collaborators, so its constructor refuses to build without them. A record fetched from
 * the server goes back into the cache, where a later lookup that allows the cache can find it.
 */
#include "competitive/arena/ArenaBackend.h"

#include <utility>

#include "runtime/Exception.h"

namespace Brask::Tezra::Competitive::Arena {

// This body and those of the controller's other operations hold no co_await or co_return, so they
// are plain functions: the exception leaves the call itself, before a task exists to carry it.
Runtime::Task<ArenaBackendResponse<ArenaWeeklyChallengeInfo>> ArenaBackendController::FetchWeeklyChallengeData() {
    throw Runtime::NotImplementedException();
}
Runtime::Task<std::vector<ArenaPlayerAvatarData>> ArenaBackendController::GetSeasonLeaderboard() {
    throw Runtime::NotImplementedException();
}
Runtime::DateTime ArenaBackendController::GetDailyEndTime() { throw Runtime::NotImplementedException(); }
Runtime::Task<ArenaBackendResponse<bool>> ArenaBackendController::UploadFlockPower() {
    throw Runtime::NotImplementedException();
}
std::vector<std::string> ArenaBackendController::GetDailyFlock() { throw Runtime::NotImplementedException(); }
AggregatedArenaPlayerInfo ArenaBackendController::GetLocalArenaPlayer() { throw Runtime::NotImplementedException(); }
Runtime::Task<ArenaBackendResponse<bool>> ArenaBackendController::ClaimWeeklyChallengeRewards() {
    throw Runtime::NotImplementedException();
}
Runtime::Task<ArenaBackendResponse<ArenaSeasonData>> ArenaBackendController::FetchSeasonInformation() {
    throw Runtime::NotImplementedException();
}
Runtime::Task<ArenaBackendResponse<ArenaStartupData>> ArenaBackendController::FetchStartupData() {
    throw Runtime::NotImplementedException();
}
Runtime::Task<ArenaBackendResponse<bool>> ArenaBackendController::RequestCalibration(bool) {
    throw Runtime::NotImplementedException();
}
Runtime::Task<ArenaBackendResponse<Events::EventDefinition>> ArenaBackendController::FetchArenaRunSettings() {
    throw Runtime::NotImplementedException();
}
Runtime::Task<void> ArenaBackendController::UpdateShopProducts() { throw Runtime::NotImplementedException(); }

ArenaPlayerBackendController::ArenaPlayerBackendController(std::shared_ptr<IArenaPlayerBackendCache> cache,
                                                           std::shared_ptr<IArenaApiService> apiService)
    : m_cache(std::move(cache)), m_apiService(std::move(apiService)) {
    // The checks read the members because the parameters were moved from in the initializer list
    // and are null by now.
    if (!m_cache) throw Runtime::ArgumentNullException("cache");
    if (!m_apiService) throw Runtime::ArgumentNullException("apiService");
}

// With useCache false only the read is skipped; a successful answer is still stored, so such a
// call refreshes the cached record. The id is taken by value so that the coroutine owns it while
// suspended.
Runtime::Task<std::optional<ArenaPlayer>> ArenaPlayerBackendController::GetArenaPlayer(std::string playerId,
                                                                                       bool useCache) {
    ArenaPlayer cached;
    if (useCache && m_cache->TryGetPlayer(playerId, cached)) co_return cached;
    // The local copy keeps the cache alive across the await, and nothing after the await goes
    // through the controller's members.
    std::shared_ptr<IArenaPlayerBackendCache> cache = m_cache;
    ArenaHttpResponse<std::optional<ArenaPlayer>> response = co_await m_apiService->GetPlayerAsync(playerId);
    // Both tests matter: a successful answer may carry no record, and a record in an unsuccessful
    // answer is returned below but not cached.
    if (response.Response && response.IsSuccessful()) cache->AddPlayer(*response.Response);
    co_return response.Response;
}

}  // namespace Brask::Tezra::Competitive::Arena
