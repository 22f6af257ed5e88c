#pragma once
// The player's balances on the game server, as the client reads and sets
// them: the plain HTTP reads, the one in-memory copy of all balances that
// every feature reads, and the setter that feeds the server's answers back
// into that copy.
//
//   GET  "game/1/player-resources/<id>"   one PlayerResource
//   GET  "game/1/player-resources/all"    all of them
//   POST "game/1/player-resources"        one ResourceQuantity -> PlayerResource
//   POST "game/1/player-resources/range"  ResourceQuantity list -> PlayerResource list
//
// An identifier goes into a path as one percent-encoded segment. HTTP
// failures reach the caller unchanged; a failed load or set leaves the cache
// as it was.
//
// Threads: the cache is read and changed on the main thread only; it has no
// lock. The cached records are shared with every caller that read them: a
// deposit or withdrawal shows through objects handed out earlier, a
// replacement stores a new object. A GetAll result holds its records, so it
// stays readable after the cache is dropped or reloaded.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commons/net/IHttpClient.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/tasks/Task.h"
#include "server/model/resources/IPlayerResourceCache.h"
#include "server/model/resources/IPlayerResourceCacheUpdater.h"
#include "server/model/resources/PlayerResource.h"
#include "server/model/resources/ResourceQuantity.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {

using PlayerResource = ::Brask::Game::Commons::Resources::PlayerResources::PlayerResource;
using PlayerResourcePtr = std::shared_ptr<PlayerResource>;
using PlayerResourceList = std::vector<PlayerResourcePtr>;
using ResourceQuantity = ::Brask::Game::Commons::Resources::ResourceQuantity;

class IReadOnlyPlayerResourceHttpRepository {
public:
    virtual ~IReadOnlyPlayerResourceHttpRepository() = default;
    virtual PlayerResourcePtr Get(const std::string& resourceId) = 0;
    virtual Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) = 0;
    virtual PlayerResourceList GetAll() = 0;
    virtual Runtime::Task<PlayerResourceList> GetAllAsync() = 0;
};

class ICachedPlayerResourceRepository : public virtual IReadOnlyPlayerResourceHttpRepository,
                                        public virtual IPlayerResourceCache {
public:
    // One read serves both bases.
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) override = 0;
    // The next read loads all balances again.
    void InvalidateCache() override = 0;
    // TryUpdateInCache (IPlayerResourceCacheUpdater) stores each record under
    // its ResourceId when the cache holds entries; otherwise drops the cache.
    // Moves the cached amount by the quantity; drops the cache when it holds
    // no entry for the resource (or none at all). ArgumentNullException
    // "resourceQuantity" for an absent quantity.
    void DepositToCache(const std::optional<ResourceQuantity>& resourceQuantity) override = 0;
    void WithdrawFromCache(const std::optional<ResourceQuantity>& resourceQuantity) override = 0;
};

class IPlayerResourceHttpSetter {
public:
    virtual ~IPlayerResourceHttpSetter() = default;
    virtual PlayerResourcePtr Set(const ResourceQuantity& resourceQuantity) = 0;
    virtual Runtime::Task<PlayerResourcePtr> SetAsync(ResourceQuantity resourceQuantity) = 0;
    virtual PlayerResourceList SetRange(const std::vector<ResourceQuantity>& resourceQuantities) = 0;
    virtual Runtime::Task<PlayerResourceList> SetRangeAsync(std::vector<ResourceQuantity> resourceQuantities) = 0;
};

// One request per read, nothing kept.
class ReadOnlyPlayerResourceHttpRepository : public virtual IReadOnlyPlayerResourceHttpRepository {
public:
    explicit ReadOnlyPlayerResourceHttpRepository(
        std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient);

    PlayerResourcePtr Get(const std::string& resourceId) override;
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) override;
    PlayerResourceList GetAll() override;
    Runtime::Task<PlayerResourceList> GetAllAsync() override;

    static std::string ResourcePath(const std::string& resourceId);

protected:
    const std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient>& HttpClient() const { return m_httpClient; }

private:
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> m_httpClient;
};

// Loads all balances on the first read (and on any read while the cache is
// empty) and answers every read from them. Get and GetAsync raise the
// argument error "resourceId" for an empty identifier. Two records of one
// identifier in an answer, or an absent record, fail the load with
// ArgumentException and keep the cache as it was. An asynchronous read that
// waits for the answer may outlive the repository; its answer is stored only
// when nothing changed the cache while it waited (otherwise the cache, if it
// holds entries, answers).
class CachedPlayerResourceRepository : public ReadOnlyPlayerResourceHttpRepository,
                                       public virtual ICachedPlayerResourceRepository {
public:
    explicit CachedPlayerResourceRepository(
        std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient);

    PlayerResourcePtr Get(const std::string& resourceId) override;
    Runtime::Task<PlayerResourcePtr> GetAsync(std::string resourceId) override;
    PlayerResourceList GetAll() override;
    Runtime::Task<PlayerResourceList> GetAllAsync() override;

    void InvalidateCache() override;
    void TryUpdateInCache(PlayerResourcePtr resource) override;
    void TryUpdateInCache(const PlayerResourceList& resources) override;
    void DepositToCache(const std::optional<ResourceQuantity>& resourceQuantity) override;
    void WithdrawFromCache(const std::optional<ResourceQuantity>& resourceQuantity) override;

private:
    using Cache = Runtime::OrderedDictionary<std::string, PlayerResourcePtr>;
    // Shared with the reads that wait for an answer, so they outlive the repository safely.
    struct State {
        std::optional<Cache> cache;
        // Counts every change of the cache, so a late answer does not overwrite newer amounts.
        uint64_t changes = 0;
    };

    bool IsEmpty() const { return !m_state->cache || m_state->cache->empty(); }
    static Cache Loaded(const PlayerResourceList& resources);
    static void Load(State& state, const PlayerResourceList& resources);
    static void LoadUnlessChanged(State& state, uint64_t changesAtStart, const PlayerResourceList& resources);
    static PlayerResourcePtr Find(const State& state, const std::string& resourceId);
    static PlayerResourcePtr Find(const PlayerResourceList& resources, const std::string& resourceId);
    static PlayerResourceList Values(const State& state);
    void MoveAmount(const std::optional<ResourceQuantity>& resourceQuantity, int64_t sign);

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

class PlayerResourceHttpSetter final : public IPlayerResourceHttpSetter {
public:
    PlayerResourceHttpSetter(std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> httpClient,
                             std::shared_ptr<ICachedPlayerResourceRepository> cache);

    PlayerResourcePtr Set(const ResourceQuantity& resourceQuantity) override;
    Runtime::Task<PlayerResourcePtr> SetAsync(ResourceQuantity resourceQuantity) override;
    PlayerResourceList SetRange(const std::vector<ResourceQuantity>& resourceQuantities) override;
    Runtime::Task<PlayerResourceList> SetRangeAsync(std::vector<ResourceQuantity> resourceQuantities) override;

private:
    std::shared_ptr<::Brask::Commons::System::Net::Http::IHttpClient> m_httpClient;
    std::shared_ptr<ICachedPlayerResourceRepository> m_cache;
};

}  // namespace Brask::Tezra::Resources::Commons::HttpRepositories
