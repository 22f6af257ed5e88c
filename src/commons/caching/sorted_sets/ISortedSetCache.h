/*
 * Declares the contract a sorted-set store fulfils, once blocking and once with tasks. Point
 * operations take a key and a member directly, while range reads go through separate reader
 * objects obtained from the store. Neither interface derives from the other, so a store offering
 * both must implement both. No parameter has a default value, so each choice of order, condition
 * or expiration is spelled out by the caller or settled by the overload.
 */
#pragma once
// A sorted set under a key: distinct members, each with a floating-point
// score; members can be scored, ranked, counted by score and read back in
// ranges by rank or by score. ISortedSetCache blocks; ISortedSetCacheAsync
// has the same operations returning tasks (its RemoveAsync stands fifth).
// Members are JSON values. Scores, offsets, initial values and ranks are
// doubles; a rank is absent for a member the set does not hold.
//
// Threads: as the implementation allows.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/sorted_sets/IRangeByRank.h"
#include "commons/caching/sorted_sets/IRangeByScore.h"
#include "commons/caching/sorted_sets/SortOrder.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::SortedSets {

class ISortedSetCache {
public:
    virtual ~ISortedSetCache() = default;

    // An empty result stays distinct from 0.0, which is an ordinary score; value_or(0.0) would
    // merge the two.
    virtual std::optional<double> GetScore(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
    // The rank depends on order, so ranks taken in different orders must not be compared.
    virtual std::optional<double> GetRank(const std::string& key, const Runtime::Json::JsonValue& member,
                                          Collections::SortOrder order) = 0;
    // True when written.
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member, double score, Act when) = 0;
    // The expiration stands before when, so a caller with none still passes std::nullopt in fourth
    // place.
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member, double score,
                     std::optional<CacheExpiration> expiration, Act when) = 0;
    // The member's new score.
    virtual double Increment(const std::string& key, const Runtime::Json::JsonValue& member,
                             std::optional<CacheExpiration> expiration) = 0;
    // The type of the fourth argument chooses between this form and the next: (key, member, 2.0,
    // std::nullopt) comes here, while (key, member, 2.0, 10.0) sets an initial value. An empty {}
    // also goes to the next form, as 0.0, so write std::nullopt for no expiration.
    virtual double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             std::optional<CacheExpiration> expiration) = 0;
    // Carries no expiration, so the implementation decides which one applies.
    virtual double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             double initialValue) = 0;
    // Both doubles convert silently into each other's place, so keep the order: offset first, then
    // initial value.
    virtual double Increment(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             double initialValue, std::optional<CacheExpiration> expiration) = 0;
    // The Decrement forms mirror the Increment forms parameter for parameter, so the same overload
    // rules apply. This one carries no offset; the step is the implementation's.
    virtual double Decrement(const std::string& key, const Runtime::Json::JsonValue& member,
                             std::optional<CacheExpiration> expiration) = 0;
    virtual double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             std::optional<CacheExpiration> expiration) = 0;
    virtual double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             double initialValue) = 0;
    virtual double Decrement(const std::string& key, const Runtime::Json::JsonValue& member, double offset,
                             double initialValue, std::optional<CacheExpiration> expiration) = 0;
    // True when removed.
    virtual bool Remove(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
    // The number of members scored from `min` to `max`.
    virtual int64_t GetLength(const std::string& key, double min, double max) = 0;
    // Returns a reference, so the caller does not own the reader and the implementation must keep
    // it alive while it is in use.
    virtual IRangeByScore& RangeByScore() = 0;
    // GetRank gives a double but this reader takes int64_t bounds, so a rank of 3.0 must be
    // converted to 3 first. Whole numbers up to 2^53 convert exactly.
    virtual IRangeByRank& RangeByRank() = 0;
};

// Keys and members are taken by value here, unlike the blocking twin's references, so an
// implementation can keep them in its task after the caller's own variables are gone.
class ISortedSetCacheAsync {
public:
    virtual ~ISortedSetCacheAsync() = default;

    virtual Runtime::Task<std::optional<double>> GetScoreAsync(std::string key, Runtime::Json::JsonValue member) = 0;
    virtual Runtime::Task<std::optional<double>> GetRankAsync(std::string key, Runtime::Json::JsonValue member,
                                                              Collections::SortOrder order) = 0;
    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, double score, Act when) = 0;
    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, double score,
                                         std::optional<CacheExpiration> expiration, Act when) = 0;
    virtual Runtime::Task<bool> RemoveAsync(std::string key, Runtime::Json::JsonValue member) = 0;
    virtual Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member,
                                                 std::optional<CacheExpiration> expiration) = 0;
    // The fourth argument picks the overload as in the blocking interface, including {} meaning an
    // initial value of 0.0.
    virtual Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 double initialValue) = 0;
    virtual Runtime::Task<double> IncrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 double initialValue, std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member,
                                                 std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 double initialValue) = 0;
    virtual Runtime::Task<double> DecrementAsync(std::string key, Runtime::Json::JsonValue member, double offset,
                                                 double initialValue, std::optional<CacheExpiration> expiration) = 0;
    // Has no ExclusiveBound, unlike a score range, so a caller cannot ask for an end to be left
    // out.
    virtual Runtime::Task<int64_t> GetLengthAsync(std::string key, double min, double max) = 0;
    // The reader itself comes back at once, without a task; only its reads are awaited, as in
    // co_await RangeByScoreAsync().GetAsync<T>(...).
    virtual IRangeByScoreAsync& RangeByScoreAsync() = 0;
    virtual IRangeByRankAsync& RangeByRankAsync() = 0;
};

}  // namespace Brask::Commons::System::Caching::SortedSets
