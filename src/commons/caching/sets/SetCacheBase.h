#pragma once
// The base of a set store over the plain cache it belongs to: a store
// supplies the full AddAsync, RemoveAsync, GetLengthAsync and GetCoreAsync;
// this base derives the short AddAsync, which takes the owning cache's
// DefaultExpiration (read at each call), and every blocking form, as
// CacheBase does for plain keys.
//
// Ownership: the owning cache is not owned and must outlive this object.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/CacheBase.h"
#include "commons/caching/sets/ISetCache.h"

namespace Brask::Commons::System::Caching::Sets {

class SetCacheBase : public ISetCache, public ISetCacheAsync {
public:
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member) override;
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member,
             std::optional<CacheExpiration> expiration) override;
    bool Remove(const std::string& key, const Runtime::Json::JsonValue& member) override;
    int64_t GetLength(const std::string& key) override;
    void GetCore(const std::string& key, CacheValueTarget target) override;

    using ISetCacheAsync::AddAsync;
    Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member) override;

protected:
    explicit SetCacheBase(Caching::CacheBase& cacheBase) : m_cacheBase(cacheBase) {}

    // The owning cache. (Inside this class, name the type Caching::CacheBase.)
    Caching::CacheBase& CacheBase() const { return m_cacheBase; }

private:
    const std::optional<CacheExpiration>& DefaultExpiration() const { return m_cacheBase.DefaultExpiration(); }

    Caching::CacheBase& m_cacheBase;
};

}  // namespace Brask::Commons::System::Caching::Sets
