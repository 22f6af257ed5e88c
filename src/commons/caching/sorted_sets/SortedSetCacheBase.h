#pragma once
// The base of a sorted-set store over the plain cache it belongs to: a store
// supplies the range readers, GetScoreAsync, GetRankAsync, the full
// AddAsync, RemoveAsync, the full IncrementAsync and DecrementAsync and
// GetLengthAsync; this base derives the short task forms, which take the
// owning cache's DefaultExpiration (read at each call), an offset of 1.0 and
// an initial value of 1.0 (-1.0 for a decrement), and every blocking form,
// as CacheBase does for plain keys.
//
// Ownership: the owning cache is not owned and must outlive this object.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/CacheBase.h"
#include "commons/caching/sorted_sets/ISortedSetCache.h"

namespace Brask::Commons::System::Caching::SortedSets {

class SortedSetCacheBase : public ISortedSetCache, public ISortedSetCacheAsync {
public:
    std::optional<double> GetScore(const std::string& key, const Runtime::Json::JsonValue& member) override;
    std::optional<double> GetRank(const std::string& key, const Runtime::Json::JsonValue& member,
                                  Collections::SortOrder order) override;
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member, double score, Act when) override;
    bool Add(const std::string& key, const Runtime::Json::JsonValue& member, double score,
             std::optional<CacheExpiration> expiration, Act when) override;
    double Increment(const std::string& key, const Runtime::Json::JsonValue& member,
                     std::optional<CacheExpiration> expiration) override;
    double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                     std::optional<CacheExpiration> expiration) override;
    double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                     double initialValue) override;
    double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset, double initialValue,
                     std::optional<CacheExpiration> expiration) override;
    double Decrement(const std::string& key, const Runtime::Json::JsonValue& member,
                     std::optional<CacheExpiration> expiration) override;
    double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                     std::optional<CacheExpiration> expiration) override;
    double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                     double initialValue) override;
    double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset, double initialValue,
                     std::optional<CacheExpiration> expiration) override;
    bool Remove(const std::string& key, const Runtime::Json::JsonValue& member) override;
    int64_t GetLength(const std::string& key, double min, double max) override;

    using ISortedSetCacheAsync::AddAsync;
    using ISortedSetCacheAsync::DecrementAsync;
    using ISortedSetCacheAsync::IncrementAsync;
    Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, double score, Act when) override;
    Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member,
                                         std::optional<CacheExpiration> expiration) override;
    Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                         std::optional<CacheExpiration> expiration) override;
    Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                         double initialValue) override;
    Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member,
                                         std::optional<CacheExpiration> expiration) override;
    Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                         std::optional<CacheExpiration> expiration) override;
    Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                         double initialValue) override;

protected:
    explicit SortedSetCacheBase(Caching::CacheBase& cacheBase) : m_cacheBase(cacheBase) {}

    // The owning cache. (Inside this class, name the type Caching::CacheBase.)
    Caching::CacheBase& CacheBase() const { return m_cacheBase; }

private:
    const std::optional<CacheExpiration>& DefaultExpiration() const { return m_cacheBase.DefaultExpiration(); }

    Caching::CacheBase& m_cacheBase;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
