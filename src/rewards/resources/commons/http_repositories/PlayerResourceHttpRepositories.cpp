/*
 * Serves balance reads over HTTP, either one request per read or from a kept copy of all balances,
 * and posts new amounts. A cached read that finds no entries fetches the full list, checks it,
 * stores it and answers from it; later reads need no request. Changes to the copy also raise a
 * counter, which an asynchronous read compares before and after its wait to decide whether its
 * answer may be stored. The setter posts first and then passes the server's records to the cache.
 */
#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"

#include "commons/system/StringExtensions.h"
#include "runtime/Exception.h"
#include "runtime/json/JsonRecord.h"
#include "runtime/text/Url.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {

namespace {

constexpr const char* AllPath = "game/1/player-resources/all";
constexpr const char* SetPath = "game/1/player-resources";
constexpr const char* SetRangePath = "game/1/player-resources/range";

using ::Brask::Commons::System::StringExtensions;

}  // namespace

ReadOnlyPlayerResourceHttpRepository::ReadOnlyPlayerResourceHttpRepository(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient)
    : m_httpClient(std::move(httpClient)) {}

// Escaping keeps the identifier inside one path segment: "a/b" gives
// "game/1/player-resources/a%2Fb", while a raw slash would split it in two.
std::string ReadOnlyPlayerResourceHttpRepository::ResourcePath(const std::string& resourceId) {
    return std::string("game/1/player-resources/") + Runtime::EscapeDataString(resourceId);
}

PlayerResourcePtr ReadOnlyPlayerResourceHttpRepository::Get(const std::string& resourceId) {
    return m_httpClient->Get<PlayerResourcePtr>(ResourcePath(resourceId));
}

// Not a coroutine: the path is built at once and the client's own task is returned, so no frame
// here refers to the repository while the request waits.
Runtime::Task<PlayerResourcePtr> ReadOnlyPlayerResourceHttpRepository::GetAsync(std::string resourceId) {
    return m_httpClient->GetAsync<PlayerResourcePtr>(ResourcePath(resourceId));
}

PlayerResourceList ReadOnlyPlayerResourceHttpRepository::GetAll() {
    return m_httpClient->Get<PlayerResourceList>(AllPath);
}

Runtime::Task<PlayerResourceList> ReadOnlyPlayerResourceHttpRepository::GetAllAsync() {
    return m_httpClient->GetAsync<PlayerResourceList>(AllPath);
}

CachedPlayerResourceRepository::CachedPlayerResourceRepository(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient)
    : ReadOnlyPlayerResourceHttpRepository(std::move(httpClient)) {}

// Builds a separate table and touches no state, so a throw halfway leaves the current cache alone.
// For the identifiers A, B, A the third record fails, because try_emplace reports the key as
// taken.
CachedPlayerResourceRepository::Cache CachedPlayerResourceRepository::Loaded(const PlayerResourceList& resources) {
    Cache loaded;
    for (const PlayerResourcePtr& resource : resources) {
        if (!resource) throw Runtime::ArgumentException("The answer holds an absent player resource.");
        const std::string& resourceId = resource->ResourceId();
        if (!loaded.try_emplace(resourceId, resource).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + resourceId);
    }
    return loaded;
}

// Loaded runs to its end before the assignment, so a rejected answer changes neither cache nor
// counter. An empty list is stored but still counts as empty, so the next read sends a request
// again.
void CachedPlayerResourceRepository::Load(State& state, const PlayerResourceList& resources) {
    state.cache = Loaded(resources);
    ++state.changes;
}

void CachedPlayerResourceRepository::LoadUnlessChanged(State& state, uint64_t changesAtStart,
                                                       const PlayerResourceList& resources) {
    // Validated in any case, so a bad answer fails the read as before.
    Cache loaded = Loaded(resources);
    // With the counter at 4 when the request began, a deposit during the wait makes it 5, and the
    // older answer is dropped here.
    if (state.changes != changesAtStart) return;
    state.cache = std::move(loaded);
    // Storing counts as a change too: of two overlapping reads that both began at 4, the first
    // stores and makes it 5, and the second finds the mismatch and leaves the cache alone.
    ++state.changes;
}

// Null means either that nothing is loaded or that the identifier is unknown; callers that must
// tell them apart check IsEmpty first.
PlayerResourcePtr CachedPlayerResourceRepository::Find(const State& state, const std::string& resourceId) {
    if (!state.cache) return nullptr;
    const auto entry = state.cache->find(resourceId);
    return entry == state.cache->end() ? nullptr : entry->second;
}

// Linear search through an answer that was not kept in the cache.
PlayerResourcePtr CachedPlayerResourceRepository::Find(const PlayerResourceList& resources,
                                                       const std::string& resourceId) {
    for (const PlayerResourcePtr& resource : resources)
        if (resource && resource->ResourceId() == resourceId) return resource;
    return nullptr;
}

// Copies the pointers, not the records, so the list is the caller's own while its entries are the
// cached objects.
PlayerResourceList CachedPlayerResourceRepository::Values(const State& state) {
    PlayerResourceList values;
    if (!state.cache) return values;
    values.reserve(state.cache->size());
    for (const auto& entry : *state.cache) values.push_back(entry.second);
    return values;
}

PlayerResourcePtr CachedPlayerResourceRepository::Get(const std::string& resourceId) {
    StringExtensions::VerifyNotNullOrEmpty(resourceId, "resourceId");
    if (IsEmpty()) Load(*m_state, ReadOnlyPlayerResourceHttpRepository::GetAll());
    return Find(*m_state, resourceId);
}

// A waiting read holds the cache's state and the HTTP client, never the repository: the
// repository may go while the answer is on its way. The answer is stored only when nothing
// changed the cache meanwhile (a load, an update, a deposit or withdrawal, an invalidation).
Runtime::Task<PlayerResourcePtr> CachedPlayerResourceRepository::GetAsync(std::string resourceId) {
    StringExtensions::VerifyNotNullOrEmpty(resourceId, "resourceId");
    if (!IsEmpty()) co_return Find(*m_state, resourceId);
    const std::shared_ptr<State> state = m_state;
    const std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> client = HttpClient();
    // Must be read before the request starts; read after the wait, it would always match and let
    // an old answer overwrite newer amounts.
    const uint64_t changesAtStart = state->changes;
    Runtime::Task<PlayerResourceList> loading = client->GetAsync<PlayerResourceList>(AllPath);
    const PlayerResourceList answer = co_await loading;
    LoadUnlessChanged(*state, changesAtStart, answer);
    // Entries in the cache win, whether this answer or a newer change put them there. If the cache
    // was invalidated during the wait, the answer serves this one call without being stored, and
    // the next read loads again.
    if (state->cache && !state->cache->empty()) co_return Find(*state, resourceId);
    co_return Find(answer, resourceId);
}

PlayerResourceList CachedPlayerResourceRepository::GetAll() {
    // The qualified name picks the plain HTTP read; an unqualified GetAll would dispatch back to
    // this override and recurse without end.
    if (IsEmpty()) Load(*m_state, ReadOnlyPlayerResourceHttpRepository::GetAll());
    return Values(*m_state);
}

Runtime::Task<PlayerResourceList> CachedPlayerResourceRepository::GetAllAsync() {
    if (!IsEmpty()) co_return Values(*m_state);
    const std::shared_ptr<State> state = m_state;
    const std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> client = HttpClient();
    const uint64_t changesAtStart = state->changes;
    Runtime::Task<PlayerResourceList> loading = client->GetAsync<PlayerResourceList>(AllPath);
    PlayerResourceList answer = co_await loading;
    LoadUnlessChanged(*state, changesAtStart, answer);
    // Same choice as in GetAsync: current entries first, otherwise the unstored answer.
    if (state->cache && !state->cache->empty()) co_return Values(*state);
    co_return answer;
}

void CachedPlayerResourceRepository::InvalidateCache() {
    m_state->cache.reset();
    // Stops a read already waiting from storing an answer requested before the invalidation.
    ++m_state->changes;
}

void CachedPlayerResourceRepository::TryUpdateInCache(PlayerResourcePtr resource) {
    TryUpdateInCache(PlayerResourceList{std::move(resource)});
}

void CachedPlayerResourceRepository::TryUpdateInCache(const PlayerResourceList& resources) {
    // Counted before the emptiness check, so an update that finds nothing to change still keeps a
    // waiting load from storing its older answer.
    ++m_state->changes;
    // A few records put into an empty cache would make it look loaded, and reads would then miss
    // all other balances.
    if (IsEmpty()) {
        m_state->cache.reset();
        return;
    }
    for (const PlayerResourcePtr& resource : resources) {
        if (resource) m_state->cache->insert_or_assign(resource->ResourceId(), resource);
    }
}

void CachedPlayerResourceRepository::DepositToCache(const std::optional<ResourceQuantity>& resourceQuantity) {
    MoveAmount(resourceQuantity, 1);
}

void CachedPlayerResourceRepository::WithdrawFromCache(const std::optional<ResourceQuantity>& resourceQuantity) {
    MoveAmount(resourceQuantity, -1);
}

// The sign turns one routine into both directions: an amount of 100 with quantity 30 becomes 130
// for 1 and 70 for -1. The absent check comes first, so that failure leaves the counter unchanged.
void CachedPlayerResourceRepository::MoveAmount(const std::optional<ResourceQuantity>& resourceQuantity, int64_t sign) {
    if (!resourceQuantity) throw Runtime::ArgumentNullException("resourceQuantity");
    ++m_state->changes;
    const PlayerResourcePtr cached = IsEmpty() ? nullptr : Find(*m_state, resourceQuantity->ResourceId);
    // Without a known amount there is nothing to add to, so the whole cache goes and the next read
    // fetches the balances.
    if (!cached) {
        m_state->cache.reset();
        return;
    }
    cached->SetAmount(cached->Amount() + sign * resourceQuantity->Quantity);
}

PlayerResourceHttpSetter::PlayerResourceHttpSetter(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
    std::shared_ptr<ICachedPlayerResourceRepository> cache)
    : m_httpClient(std::move(httpClient)), m_cache(std::move(cache)) {}

// A failed post throws before the cache is touched. The record stored is the server's answer, not
// the quantity sent.
PlayerResourcePtr PlayerResourceHttpSetter::Set(const ResourceQuantity& resourceQuantity) {
    PlayerResourcePtr answer = m_httpClient->Post<PlayerResourcePtr>(SetPath, resourceQuantity);
    m_cache->TryUpdateInCache(PlayerResourceList{answer});
    return answer;
}

Runtime::Task<PlayerResourcePtr> PlayerResourceHttpSetter::SetAsync(ResourceQuantity resourceQuantity) {
    // Holds what it uses after the answer, so the setter may go while the request waits.
    const std::shared_ptr<ICachedPlayerResourceRepository> cache = m_cache;
    Runtime::Task<PlayerResourcePtr> posting = m_httpClient->PostAsync<PlayerResourcePtr>(SetPath, resourceQuantity);
    PlayerResourcePtr answer = co_await posting;
    cache->TryUpdateInCache(PlayerResourceList{answer});
    co_return answer;
}

PlayerResourceList PlayerResourceHttpSetter::SetRange(const std::vector<ResourceQuantity>& resourceQuantities) {
    PlayerResourceList answer = m_httpClient->Post<PlayerResourceList>(SetRangePath, resourceQuantities);
    m_cache->TryUpdateInCache(answer);
    return answer;
}

Runtime::Task<PlayerResourceList> PlayerResourceHttpSetter::SetRangeAsync(
    std::vector<ResourceQuantity> resourceQuantities) {
    const std::shared_ptr<ICachedPlayerResourceRepository> cache = m_cache;
    // The list is moved into the request, so the code after the wait may use only the answer.
    Runtime::Task<PlayerResourceList> posting =
        m_httpClient->PostAsync<PlayerResourceList>(SetRangePath, std::move(resourceQuantities));
    PlayerResourceList answer = co_await posting;
    cache->TryUpdateInCache(answer);
    co_return answer;
}

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
