/*
 * Reduces the call shapes of a sorted-set store to the full task forms a derived store implements.
 * A blocking call wraps its arguments in a lambda, and TaskHelper::Sync turns the task this
 * creates into a plain result. A short task form adds the values its caller left out and awaits
 * the overload that takes them all. A short blocking call therefore takes two hops, through the
 * short task form to the store. Defaults are filled in on the task side alone, so blocking and
 * awaiting callers get the same ones.
 */
#include "commons/caching/sorted_sets/SortedSetCacheBase.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching::SortedSets {

using Collections::SortOrder;
using Runtime::Task;
using Runtime::Json::JsonValue;
using Threading::Tasks::TaskHelper;

namespace {
// Positive for decrements too: the direction comes from which full form is awaited, not from the
// sign of the offset.
constexpr double kSortedSetCacheBaseOffset = 1.0;
// Decrement forms without an initial value negate this, so changing it moves both defaults.
constexpr double kSortedSetCacheBaseInitialValue = 1.0;
}  // namespace

// --- Blocking forms: each runs its task twin with the same arguments.

std::optional<double> SortedSetCacheBase::GetScore(const std::string& key, const JsonValue& member) {
    // The lambda copies key and member, and the task form takes them by value, so the task works
    // on its own copies and not on the caller's references. `this` is captured as a bare pointer,
    // so the object must stay alive until Sync returns.
    return TaskHelper::Sync([this, key, member] { return GetScoreAsync(key, member); });
}

std::optional<double> SortedSetCacheBase::GetRank(const std::string& key, const JsonValue& member, SortOrder order) {
    return TaskHelper::Sync([this, key, member, order] { return GetRankAsync(key, member, order); });
}

bool SortedSetCacheBase::Add(const std::string& key, const JsonValue& member, double score, Act when) {
    return TaskHelper::Sync([this, key, member, score, when] { return AddAsync(key, member, score, when); });
}

// An empty expiration reaches the store as it is; the default applies only to the overload without
// that parameter.
bool SortedSetCacheBase::Add(const std::string& key, const JsonValue& member, double score,
                             std::optional<CacheExpiration> expiration, Act when) {
    return TaskHelper::Sync(
        [this, key, member, score, expiration, when] { return AddAsync(key, member, score, expiration, when); });
}

double SortedSetCacheBase::Increment(const std::string& key, const JsonValue& member,
                                     std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, member, expiration] { return IncrementAsync(key, member, expiration); });
}

double SortedSetCacheBase::Increment(const std::string& key, const JsonValue& member, double offset,
                                     std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync(
        [this, key, member, offset, expiration] { return IncrementAsync(key, member, offset, expiration); });
}

// The type of the last argument picks the overload: a double here is an initial value, while
// std::nullopt selects the expiration form above.
double SortedSetCacheBase::Increment(const std::string& key, const JsonValue& member, double offset,
                                     double initialValue) {
    return TaskHelper::Sync(
        [this, key, member, offset, initialValue] { return IncrementAsync(key, member, offset, initialValue); });
}

double SortedSetCacheBase::Increment(const std::string& key, const JsonValue& member, double offset,
                                     double initialValue, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, member, offset, initialValue, expiration] {
        return IncrementAsync(key, member, offset, initialValue, expiration);
    });
}

double SortedSetCacheBase::Decrement(const std::string& key, const JsonValue& member,
                                     std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, member, expiration] { return DecrementAsync(key, member, expiration); });
}

double SortedSetCacheBase::Decrement(const std::string& key, const JsonValue& member, double offset,
                                     std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync(
        [this, key, member, offset, expiration] { return DecrementAsync(key, member, offset, expiration); });
}

// The initial value keeps the caller's sign: 5.0 is passed on as 5.0, and only the built-in
// default is negative.
double SortedSetCacheBase::Decrement(const std::string& key, const JsonValue& member, double offset,
                                     double initialValue) {
    return TaskHelper::Sync(
        [this, key, member, offset, initialValue] { return DecrementAsync(key, member, offset, initialValue); });
}

double SortedSetCacheBase::Decrement(const std::string& key, const JsonValue& member, double offset,
                                     double initialValue, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, member, offset, initialValue, expiration] {
        return DecrementAsync(key, member, offset, initialValue, expiration);
    });
}

bool SortedSetCacheBase::Remove(const std::string& key, const JsonValue& member) {
    return TaskHelper::Sync([this, key, member] { return RemoveAsync(key, member); });
}

// The bounds go on unchanged; their order is not checked at this level.
int64_t SortedSetCacheBase::GetLength(const std::string& key, double min, double max) {
    return TaskHelper::Sync([this, key, min, max] { return GetLengthAsync(key, min, max); });
}

// --- Short task forms: each awaits the full form with the defaults filled.

Task<bool> SortedSetCacheBase::AddAsync(std::string key, JsonValue member, double score, Act when) {
    // The fifth argument selects the full overload, so this does not call itself. Moving is fine
    // because key and member are this coroutine's own parameters and are not used again.
    co_return co_await AddAsync(std::move(key), std::move(member), score, DefaultExpiration(), when);
}

Task<double> SortedSetCacheBase::IncrementAsync(std::string key, JsonValue member,
                                                std::optional<CacheExpiration> expiration) {
    // An empty expiration means the cache's default here. A caller who must pass an empty one
    // through unchanged needs the five-argument form.
    co_return co_await IncrementAsync(std::move(key), std::move(member), kSortedSetCacheBaseOffset,
                                      kSortedSetCacheBaseInitialValue, expiration ? expiration : DefaultExpiration());
}

Task<double> SortedSetCacheBase::IncrementAsync(std::string key, JsonValue member, double offset,
                                                std::optional<CacheExpiration> expiration) {
    // The initial value does not follow the offset: an offset of 5.0 with no expiration is awaited
    // as 5.0, 1.0 and the default expiration.
    co_return co_await IncrementAsync(std::move(key), std::move(member), offset, kSortedSetCacheBaseInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<double> SortedSetCacheBase::IncrementAsync(std::string key, JsonValue member, double offset, double initialValue) {
    co_return co_await IncrementAsync(std::move(key), std::move(member), offset, initialValue, DefaultExpiration());
}

Task<double> SortedSetCacheBase::DecrementAsync(std::string key, JsonValue member,
                                                std::optional<CacheExpiration> expiration) {
    co_return co_await DecrementAsync(std::move(key), std::move(member), kSortedSetCacheBaseOffset,
                                      -kSortedSetCacheBaseInitialValue, expiration ? expiration : DefaultExpiration());
}

Task<double> SortedSetCacheBase::DecrementAsync(std::string key, JsonValue member, double offset,
                                                std::optional<CacheExpiration> expiration) {
    // An offset of 3.0 goes on as 3.0 with an initial value of -1.0, not -3.0.
    co_return co_await DecrementAsync(std::move(key), std::move(member), offset, -kSortedSetCacheBaseInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<double> SortedSetCacheBase::DecrementAsync(std::string key, JsonValue member, double offset, double initialValue) {
    co_return co_await DecrementAsync(std::move(key), std::move(member), offset, initialValue, DefaultExpiration());
}

}  // namespace Brask::Commons::System::Caching::SortedSets
