#pragma once
// The base of a hash store over the plain cache it belongs to: a store
// supplies GetCoreAsync, GetAllCoreAsync, GetLengthAsync, DeleteAsync, the
// two full SetAsync forms and the full IncrementAsync and DecrementAsync;
// this base derives the short task forms and every blocking form exactly as
// CacheBase does for plain keys. The short forms take the owning cache's
// DefaultExpiration, read at each call; an offset and an initial value left
// out are 1 (-1 as the initial value of a decrement).
//
// Ownership: the owning cache is not owned and must outlive this object.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/CacheBase.h"
#include "commons/caching/hashes/IHashCache.h"

namespace Brask::Commons::System::Caching::Hashes {

class HashCacheBase : public IHashCache, public IHashCacheAsync {
public:
    bool Set(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value,
             Act when) override;
    bool Set(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value,
             std::optional<CacheExpiration> expiration, Act when) override;
    bool Set(const std::string& key, const HashFields& fields) override;
    bool Set(const std::string& key, const HashFields& fields, std::optional<CacheExpiration> expiration) override;
    int64_t GetLength(const std::string& key) override;
    int64_t Increment(const std::string& key, const std::string& field,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Increment(const std::string& key, const std::string& field, int64_t offset,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Increment(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue) override;
    int64_t Increment(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, const std::string& field,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, const std::string& field, int64_t offset,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue) override;
    int64_t Decrement(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                      std::optional<CacheExpiration> expiration) override;
    bool Delete(const std::string& key, const std::string& field) override;
    void GetCore(const std::string& key, const std::string& field, CacheValueTarget target) override;
    void GetAllCore(const std::string& key, CacheValueTarget target) override;

    using IHashCacheAsync::DecrementAsync;
    using IHashCacheAsync::IncrementAsync;
    using IHashCacheAsync::SetAsync;
    Runtime::Task<bool> SetAsync(std::string key, std::string field, Runtime::Json::JsonValue value, Act when) override;
    Runtime::Task<bool> SetAsync(std::string key, HashFields fields) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field, int64_t offset,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field, int64_t offset,
                                          int64_t initialValue) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field, int64_t offset,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field, int64_t offset,
                                          int64_t initialValue) override;

protected:
    explicit HashCacheBase(Caching::CacheBase& cacheBase) : m_cacheBase(cacheBase) {}

    // The owning cache. (Inside this class, name the type Caching::CacheBase.)
    Caching::CacheBase& CacheBase() const { return m_cacheBase; }

private:
    const std::optional<CacheExpiration>& DefaultExpiration() const { return m_cacheBase.DefaultExpiration(); }

    Caching::CacheBase& m_cacheBase;
};

}  // namespace Brask::Commons::System::Caching::Hashes
