/*
 * Sends arena match results and streak requests through the HTTP client, with awaited and blocking
 * forms sharing the same URIs. The adapter's match-score methods call the plain client first, then
 * pass the result to HandleMatchResult, which decides whether the shared resource cache is
 * dropped, and only then return it.
 */
#include "server/client/gateway/ArenaStreakClients.h"

#include <cstdint>
#include <vector>

#include "runtime/json/JsonRecord.h"

namespace Brask::Tezra::Gateway::Clients {

using MatchResultOrNone = std::optional<Arena::MatchResult>;

Runtime::Task<MatchResultOrNone> ArenaStreakClient::SetMatchScoreAsync(Arena::SetMatchScoreRequest request) {
    return m_httpClient->PostAsync<MatchResultOrNone>(MatchScoreUri, std::move(request));
}

MatchResultOrNone ArenaStreakClient::SetMatchScore(const Arena::SetMatchScoreRequest& request) {
    return m_httpClient->Post<MatchResultOrNone>(MatchScoreUri, request);
}

Runtime::Task<int32_t> ArenaStreakClient::GetPlayerStreakAsync() {
    return m_httpClient->GetAsync<int32_t>(PlayerStreakUri);
}

int32_t ArenaStreakClient::GetPlayerStreak() { return m_httpClient->Get<int32_t>(PlayerStreakUri); }

Runtime::Task<Arena::ClaimedStreakResponse> ArenaStreakClient::SetRewardClaimedIndexAsync(
    Arena::ClaimedStreakRequest request) {
    return m_httpClient->PostAsync<Arena::ClaimedStreakResponse>(ClaimedIndexUri, std::move(request));
}

Arena::ClaimedStreakResponse ArenaStreakClient::SetRewardClaimedIndex(const Arena::ClaimedStreakRequest& request) {
    return m_httpClient->Post<Arena::ClaimedStreakResponse>(ClaimedIndexUri, request);
}

// Uses the same URI as SetRewardClaimedIndexAsync; the verb alone separates the read from the
// write.
Runtime::Task<int32_t> ArenaStreakClient::GetRewardClaimedIndexAsync() {
    return m_httpClient->GetAsync<int32_t>(ClaimedIndexUri);
}

int32_t ArenaStreakClient::GetRewardClaimedIndex() { return m_httpClient->Get<int32_t>(ClaimedIndexUri); }

Runtime::Task<Arena::StreakStatusResponse> ArenaStreakClient::GetStreakStatusAsync() {
    return m_httpClient->GetAsync<Arena::StreakStatusResponse>(StreakStatusUri);
}

// A coroutine is needed because the HTTP call yields bytes while callers expect Task<void>. A
// failed request still throws at the co_await.
Runtime::Task<void> ArenaStreakClient::ResetCompletedStreakAsync() {
    // Read raw, whatever it holds, and dropped.
    Runtime::Task<std::vector<uint8_t>> resetting =
        m_httpClient->PostAsync<std::vector<uint8_t>>(ResetCompletedUri, nullptr);
    co_await resetting;
}

void ArenaStreakClientAdapter::HandleMatchResult(const MatchResultOrNone& result) {
    // The optional is tested before it is dereferenced, so an empty result just skips the
    // invalidation.
    if (result && result->Outcome == Arena::MatchOutcome::Win) m_cachedPlayerResourceRepository->InvalidateCache();
}

Runtime::Task<MatchResultOrNone> ArenaStreakClientAdapter::SetMatchScoreAsync(Arena::SetMatchScoreRequest request) {
    Runtime::Task<MatchResultOrNone> sending = m_client->SetMatchScoreAsync(std::move(request));
    // A failed request throws here, so HandleMatchResult sees only answers that arrived.
    MatchResultOrNone result = co_await sending;
    HandleMatchResult(result);
    co_return result;
}

MatchResultOrNone ArenaStreakClientAdapter::SetMatchScore(const Arena::SetMatchScoreRequest& request) {
    // Same order as the awaited form, but the cache is dropped on the calling thread before the
    // return.
    MatchResultOrNone result = m_client->SetMatchScore(request);
    HandleMatchResult(result);
    return result;
}

}  // namespace Brask::Tezra::Gateway::Clients
