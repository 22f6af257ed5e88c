/*
 * Funnels the many overloads of a hash cache into the few task methods that a store implements. A
 * blocking call copies its arguments into a callable, hands it to TaskHelper::Sync and waits for
 * the task twin. A short task form then fills in what was left out and awaits the full form, which
 * is virtual and so lands in the store. A blocking Increment with only a key and a field therefore
 * passes through two steps before the store sees it, while the longest one passes through one. No
 * state is kept here apart from the reference to the owning cache, which supplies the default
 * expiration.
 */
#include "commons/caching/hashes/HashCacheBase.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching::Hashes {

using Runtime::Task;
using Runtime::Json::JsonValue;
using Threading::Tasks::TaskHelper;

namespace {
// Taken from CacheBase so that hash counters and plain counters share one pair of defaults.
constexpr int64_t kOffset = Caching::CacheBase::DefaultOffset;
constexpr int64_t kInitialValue = Caching::CacheBase::DefaultInitialValue;
}  // namespace

// --- Blocking forms: each runs its task twin with the same arguments.

bool HashCacheBase::Set(const std::string& key, const std::string& field, const JsonValue& value, Act when) {
    // The captures are copies, so the callable holds no reference to the caller's arguments. It is
    // not mutable, so the task form's by-value parameters are copied once more from the captures.
    return TaskHelper::Sync([this, key, field, value, when] { return SetAsync(key, field, value, when); });
}

bool HashCacheBase::Set(const std::string& key, const std::string& field, const JsonValue& value,
                        std::optional<CacheExpiration> expiration, Act when) {
    // Goes straight to the store's full form: an empty `expiration` arrives there still empty and
    // is not replaced by the cache's default, unlike the form above, which ends up using that
    // default.
    return TaskHelper::Sync(
        [this, key, field, value, expiration, when] { return SetAsync(key, field, value, expiration, when); });
}

bool HashCacheBase::Set(const std::string& key, const HashFields& fields) {
    // The whole map is copied into the callable and again into the task's parameter, a cost that
    // grows with the number of fields. Callers of SetAsync can move their map in instead.
    return TaskHelper::Sync([this, key, fields] { return SetAsync(key, fields); });
}

bool HashCacheBase::Set(const std::string& key, const HashFields& fields, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, fields, expiration] { return SetAsync(key, fields, expiration); });
}

int64_t HashCacheBase::GetLength(const std::string& key) {
    return TaskHelper::Sync([this, key] { return GetLengthAsync(key); });
}

int64_t HashCacheBase::Increment(const std::string& key, const std::string& field,
                                 std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, field, expiration] { return IncrementAsync(key, field, expiration); });
}

int64_t HashCacheBase::Increment(const std::string& key, const std::string& field, int64_t offset,
                                 std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync(
        [this, key, field, offset, expiration] { return IncrementAsync(key, field, offset, expiration); });
}

int64_t HashCacheBase::Increment(const std::string& key, const std::string& field, int64_t offset,
                                 int64_t initialValue) {
    // Four arguments ending in an int64_t select the overload with an initial value; ending in an
    // optional they select the one with an expiration. Keep the captured types as they are, since
    // they decide which twin runs.
    return TaskHelper::Sync(
        [this, key, field, offset, initialValue] { return IncrementAsync(key, field, offset, initialValue); });
}

int64_t HashCacheBase::Increment(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                                 std::optional<CacheExpiration> expiration) {
    // No default is applied on this path. An empty expiration reaches the store as given, although
    // the shorter forms that take one would replace it.
    return TaskHelper::Sync([this, key, field, offset, initialValue, expiration] {
        return IncrementAsync(key, field, offset, initialValue, expiration);
    });
}

int64_t HashCacheBase::Decrement(const std::string& key, const std::string& field,
                                 std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, field, expiration] { return DecrementAsync(key, field, expiration); });
}

int64_t HashCacheBase::Decrement(const std::string& key, const std::string& field, int64_t offset,
                                 std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync(
        [this, key, field, offset, expiration] { return DecrementAsync(key, field, offset, expiration); });
}

int64_t HashCacheBase::Decrement(const std::string& key, const std::string& field, int64_t offset,
                                 int64_t initialValue) {
    return TaskHelper::Sync(
        [this, key, field, offset, initialValue] { return DecrementAsync(key, field, offset, initialValue); });
}

int64_t HashCacheBase::Decrement(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                                 std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, field, offset, initialValue, expiration] {
        return DecrementAsync(key, field, offset, initialValue, expiration);
    });
}

bool HashCacheBase::Delete(const std::string& key, const std::string& field) {
    return TaskHelper::Sync([this, key, field] { return DeleteAsync(key, field); });
}

void HashCacheBase::GetCore(const std::string& key, const std::string& field, CacheValueTarget target) {
    // The task yields no value; the result travels through `target`. The store fills it before the
    // task completes, so it is ready when Sync returns, which IHashCache::Get relies on.
    TaskHelper::Sync([this, key, field, target] { return GetCoreAsync(key, field, target); });
}

void HashCacheBase::GetAllCore(const std::string& key, CacheValueTarget target) {
    TaskHelper::Sync([this, key, target] { return GetAllCoreAsync(key, target); });
}

// --- Short task forms: each awaits the full form with the defaults filled.

Task<bool> HashCacheBase::SetAsync(std::string key, std::string field, JsonValue value, Act when) {
    // The parameters belong to this coroutine and are not used again, so they can be moved into
    // the full form.
    co_return co_await SetAsync(std::move(key), std::move(field), std::move(value), DefaultExpiration(), when);
}

Task<bool> HashCacheBase::SetAsync(std::string key, HashFields fields) {
    co_return co_await SetAsync(std::move(key), std::move(fields), DefaultExpiration());
}

Task<int64_t> HashCacheBase::IncrementAsync(std::string key, std::string field,
                                            std::optional<CacheExpiration> expiration) {
    // An expiration that was given wins; an empty one falls back to the owning cache's default,
    // which may be empty too.
    co_return co_await IncrementAsync(std::move(key), std::move(field), kOffset, kInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<int64_t> HashCacheBase::IncrementAsync(std::string key, std::string field, int64_t offset,
                                            std::optional<CacheExpiration> expiration) {
    // Only the offset comes from the caller, and the initial value stays 1. With an offset of 5
    // and a store that counts as ICache.h describes, a missing field starts at 1, not 5, and the
    // next call gives 6.
    co_return co_await IncrementAsync(std::move(key), std::move(field), offset, kInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<int64_t> HashCacheBase::IncrementAsync(std::string key, std::string field, int64_t offset, int64_t initialValue) {
    co_return co_await IncrementAsync(std::move(key), std::move(field), offset, initialValue, DefaultExpiration());
}

Task<int64_t> HashCacheBase::DecrementAsync(std::string key, std::string field,
                                            std::optional<CacheExpiration> expiration) {
    // The initial value is negated but the offset is not, because the full decrement form
    // subtracts the offset itself. Under the ICache.h rules a missing field starts at -1 and a
    // second call gives -2.
    co_return co_await DecrementAsync(std::move(key), std::move(field), kOffset, -kInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<int64_t> HashCacheBase::DecrementAsync(std::string key, std::string field, int64_t offset,
                                            std::optional<CacheExpiration> expiration) {
    co_return co_await DecrementAsync(std::move(key), std::move(field), offset, -kInitialValue,
                                      expiration ? expiration : DefaultExpiration());
}

Task<int64_t> HashCacheBase::DecrementAsync(std::string key, std::string field, int64_t offset, int64_t initialValue) {
    // The caller's initial value is passed on with its sign unchanged; only the defaulted one is
    // negated. To start below zero, pass a negative number.
    co_return co_await DecrementAsync(std::move(key), std::move(field), offset, initialValue, DefaultExpiration());
}

}  // namespace Brask::Commons::System::Caching::Hashes
