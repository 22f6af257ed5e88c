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

std::string ReadOnlyPlayerResourceHttpRepository::ResourcePath(const std::string& resourceId) {
    return std::string("game/1/player-resources/") + Runtime::EscapeDataString(resourceId);
}

PlayerResourcePtr ReadOnlyPlayerResourceHttpRepository::Get(const std::string& resourceId) {
    return m_httpClient->Get<PlayerResourcePtr>(ResourcePath(resourceId));
}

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

void CachedPlayerResourceRepository::Load(const PlayerResourceList& resources) {
    Cache loaded;
    for (const PlayerResourcePtr& resource : resources) {
        if (!resource) throw Runtime::ArgumentException("The answer holds an absent player resource.");
        const std::string& resourceId = resource->ResourceId();
        if (!loaded.try_emplace(resourceId, resource).second)
            throw Runtime::ArgumentException("An item with the same key has already been added. Key: " + resourceId);
    }
    m_cache = std::move(loaded);
}

PlayerResourcePtr CachedPlayerResourceRepository::Find(const std::string& resourceId) const {
    if (!m_cache) return nullptr;
    const auto entry = m_cache->find(resourceId);
    return entry == m_cache->end() ? nullptr : entry->second;
}

PlayerResourceList CachedPlayerResourceRepository::Values() const {
    PlayerResourceList values;
    if (!m_cache) return values;
    values.reserve(m_cache->size());
    for (const auto& entry : *m_cache) values.push_back(entry.second);
    return values;
}

PlayerResourcePtr CachedPlayerResourceRepository::Get(const std::string& resourceId) {
    StringExtensions::VerifyNotNullOrEmpty(resourceId, "resourceId");
    if (IsEmpty()) Load(ReadOnlyPlayerResourceHttpRepository::GetAll());
    return Find(resourceId);
}

Runtime::Task<PlayerResourcePtr> CachedPlayerResourceRepository::GetAsync(std::string resourceId) {
    StringExtensions::VerifyNotNullOrEmpty(resourceId, "resourceId");
    if (IsEmpty()) {
        Runtime::Task<PlayerResourceList> loading = ReadOnlyPlayerResourceHttpRepository::GetAllAsync();
        Load(co_await loading);
    }
    co_return Find(resourceId);
}

PlayerResourceList CachedPlayerResourceRepository::GetAll() {
    if (IsEmpty()) Load(ReadOnlyPlayerResourceHttpRepository::GetAll());
    return Values();
}

Runtime::Task<PlayerResourceList> CachedPlayerResourceRepository::GetAllAsync() {
    if (IsEmpty()) {
        Runtime::Task<PlayerResourceList> loading = ReadOnlyPlayerResourceHttpRepository::GetAllAsync();
        Load(co_await loading);
    }
    co_return Values();
}

void CachedPlayerResourceRepository::InvalidateCache() { m_cache.reset(); }

void CachedPlayerResourceRepository::TryUpdateInCache(PlayerResourcePtr resource) {
    TryUpdateInCache(PlayerResourceList{std::move(resource)});
}

void CachedPlayerResourceRepository::TryUpdateInCache(const PlayerResourceList& resources) {
    if (IsEmpty()) {
        m_cache.reset();
        return;
    }
    for (const PlayerResourcePtr& resource : resources) {
        if (resource) m_cache->insert_or_assign(resource->ResourceId(), resource);
    }
}

void CachedPlayerResourceRepository::DepositToCache(const std::optional<ResourceQuantity>& resourceQuantity) {
    MoveAmount(resourceQuantity, 1);
}

void CachedPlayerResourceRepository::WithdrawFromCache(const std::optional<ResourceQuantity>& resourceQuantity) {
    MoveAmount(resourceQuantity, -1);
}

void CachedPlayerResourceRepository::MoveAmount(const std::optional<ResourceQuantity>& resourceQuantity, int64_t sign) {
    if (!resourceQuantity) throw Runtime::ArgumentNullException("resourceQuantity");
    const PlayerResourcePtr cached = IsEmpty() ? nullptr : Find(resourceQuantity->ResourceId);
    if (!cached) {
        m_cache.reset();
        return;
    }
    cached->SetAmount(cached->Amount() + sign * resourceQuantity->Quantity);
}

PlayerResourceHttpSetter::PlayerResourceHttpSetter(
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
    std::shared_ptr<ICachedPlayerResourceRepository> cache)
    : m_httpClient(std::move(httpClient)), m_cache(std::move(cache)) {}

PlayerResourcePtr PlayerResourceHttpSetter::Set(const ResourceQuantity& resourceQuantity) {
    PlayerResourcePtr answer = m_httpClient->Post<PlayerResourcePtr>(SetPath, resourceQuantity);
    m_cache->TryUpdateInCache(PlayerResourceList{answer});
    return answer;
}

Runtime::Task<PlayerResourcePtr> PlayerResourceHttpSetter::SetAsync(ResourceQuantity resourceQuantity) {
    Runtime::Task<PlayerResourcePtr> posting = m_httpClient->PostAsync<PlayerResourcePtr>(SetPath, resourceQuantity);
    PlayerResourcePtr answer = co_await posting;
    m_cache->TryUpdateInCache(PlayerResourceList{answer});
    co_return answer;
}

PlayerResourceList PlayerResourceHttpSetter::SetRange(const std::vector<ResourceQuantity>& resourceQuantities) {
    PlayerResourceList answer = m_httpClient->Post<PlayerResourceList>(SetRangePath, resourceQuantities);
    m_cache->TryUpdateInCache(answer);
    return answer;
}

Runtime::Task<PlayerResourceList> PlayerResourceHttpSetter::SetRangeAsync(
    std::vector<ResourceQuantity> resourceQuantities) {
    Runtime::Task<PlayerResourceList> posting =
        m_httpClient->PostAsync<PlayerResourceList>(SetRangePath, std::move(resourceQuantities));
    PlayerResourceList answer = co_await posting;
    m_cache->TryUpdateInCache(answer);
    co_return answer;
}

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
