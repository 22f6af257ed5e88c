/*
 * Answers season lookups by scanning the lists that two repositories return: Get uses the
 * synchronous one, and the coroutines await the asynchronous one. Lookups by id share FindSeason,
 * while the current season and the date filter test each entry themselves. Null entries in a list
 * are passed over throughout, and a search without a match ends in null or an empty list, not in
 * an exception.
 */
#include "season_pass/rewards/SeasonPassBlueprintStores.h"

#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::SeasonPass::Blueprints {

namespace {

// The first match wins when an id occurs twice. The returned pointer shares ownership, so the
// season outlives the list it was found in.
std::shared_ptr<SeasonPassBlueprint> FindSeason(const SeasonPassBlueprintList& seasons, const Runtime::Guid& id) {
    for (const auto& season : seasons)
        if (season && season->Id() == id) return season;
    return nullptr;
}

}  // namespace

SeasonPassBlueprintStores::SeasonPassBlueprintStores(std::shared_ptr<ReadAll> cached,
                                                     std::shared_ptr<ReadAllAsync> cachedAsync,
                                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime)
    : m_cached(std::move(cached)), m_cachedAsync(std::move(cachedAsync)), m_serverTime(std::move(serverTime)) {
    // Checked here once, since the methods dereference all three without a further test.
    if (!m_cached) throw Runtime::ArgumentNullException("cached");
    if (!m_cachedAsync) throw Runtime::ArgumentNullException("cachedAsync");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

std::shared_ptr<SeasonPassBlueprint> SeasonPassBlueprintStores::Get(const Runtime::Guid& id) {
    return FindSeason(m_cached->GetAll(), id);
}

Runtime::Task<std::shared_ptr<SeasonPassBlueprint>> SeasonPassBlueprintStores::GetAsync(Runtime::Guid id) {
    // The copy lives in the coroutine frame, so the repository stays alive across the await even
    // if this object is destroyed meanwhile. The other coroutines do the same.
    auto cached = m_cachedAsync;
    co_return FindSeason(co_await cached->GetAllAsync(Runtime::CancellationToken::None()), id);
}

Runtime::Task<std::shared_ptr<SeasonPassBlueprint>> SeasonPassBlueprintStores::GetCurrentAsync() {
    auto cached = m_cachedAsync;
    // Read before the await, so the season is judged by the time at which the lookup began, not by
    // when the list arrived.
    const Runtime::DateTime now = m_serverTime->Now();
    for (const auto& season : co_await cached->GetAllAsync(Runtime::CancellationToken::None()))
        if (season && season->IsCurrentAt(now)) co_return season;
    co_return nullptr;
}

Runtime::Task<SeasonPassBlueprintList> SeasonPassBlueprintStores::GetByCriteriaAsync(
    SeasonPassBlueprintCriteria criteria) {
    auto cached = m_cachedAsync;
    SeasonPassBlueprintList matching;
    for (const auto& season : co_await cached->GetAllAsync(Runtime::CancellationToken::None())) {
        if (!season) continue;
        // Keeps seasons that overlap the range, ends included, and an unset bound filters nothing.
        // A season from day 10 to day 20 passes with DateFrom on day 20, but not on day 21.
        if (criteria.DateTo && season->StartTime > *criteria.DateTo) continue;
        if (criteria.DateFrom && season->EndTime < *criteria.DateFrom) continue;
        matching.push_back(season);
    }
    co_return matching;
}

Runtime::Task<std::vector<SeasonPassSeasonEndChest>> SeasonPassBlueprintStores::GetRangeAsync(Runtime::Guid seasonId) {
    auto cached = m_cachedAsync;
    auto season = FindSeason(co_await cached->GetAllAsync(Runtime::CancellationToken::None()), seasonId);
    if (!season) co_return std::vector<SeasonPassSeasonEndChest>{};
    co_return season->SeasonEndChests;
}

}  // namespace Brask::Tezra::SeasonPass::Blueprints
