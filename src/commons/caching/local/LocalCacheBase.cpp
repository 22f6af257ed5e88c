/*
 * Turns each store operation into a read, a decision and a write against the storage primitives,
 * finished before the task is handed back. Writes that depend on an earlier read hold m_lock from
 * before that read until they return, so no other locked write can slip in between the two.
 * Contains and the primitives run while that lock is held, and std::mutex is not recursive, so
 * none of them may take it again.
 */
#include "commons/caching/local/LocalCacheBase.h"

#include <utility>

#include "commons/caching/local/RepositoryCacheItem.h"
#include "runtime/Exception.h"
#include "runtime/Numeric.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::Caching::Local {

using Runtime::DateTime;
using Runtime::FromResult;
using Runtime::Task;
using Runtime::TimeSpan;
using Runtime::Json::JsonValue;

namespace {

// The text overload wraps its argument as a JSON string and does not parse it: the text 12 stays a
// string and does not become a number.
JsonValue JsonOf(int64_t count) { return JsonValue(nlohmann::ordered_json(count)); }
JsonValue JsonOf(const std::string& text) { return JsonValue(nlohmann::ordered_json(text)); }

}  // namespace

LocalCacheBase::LocalCacheBase(std::optional<CacheExpiration> defaultExpiration)
    : CacheBase(std::move(defaultExpiration)) {}

// The disposed flag is read only once the lock is held, so a writer that was waiting while Dispose
// ran is refused too. The lock moves out to the caller, whose local variable keeps it until the
// operation returns or throws.
std::unique_lock<std::mutex> LocalCacheBase::AcquireWriteLock() {
    std::unique_lock<std::mutex> lock(m_lock);
    if (m_disposed) throw Runtime::ObjectDisposedException(std::string(), "The semaphore has been disposed.");
    return lock;
}

// Works by absence: GetValue leaves `current` at its initial null when there is no live entry.
// This is why SetAsync refuses null values, which would look the same as a missing key.
bool LocalCacheBase::Contains(const std::string& key) {
    JsonValue current;
    GetValue(key, CacheValueTarget::For(current));
    return !current.IsNull();
}

Task<void> LocalCacheBase::GetCoreAsync(std::string key, CacheValueTarget target) {
    GetValue(key, target);
    return Runtime::CompletedTask();
}

Task<bool> LocalCacheBase::SetAsync(std::string key, JsonValue value, std::optional<CacheExpiration> expiration,
                                    Act when) {
    if (value.IsNull()) throw Runtime::ArgumentNullException("value");
    const auto lock = AcquireWriteLock();
    // Both conditions are tested under the lock, so of two concurrent WhenNotExists calls for one
    // absent key only one writes.
    if (when == Act::WhenExists && !Contains(key)) return FromResult(false);
    if (when == Act::WhenNotExists && Contains(key)) return FromResult(false);
    SetValue(key, std::move(value), std::move(expiration));
    return FromResult(true);
}

Task<int64_t> LocalCacheBase::IncrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                             std::optional<CacheExpiration> expiration) {
    const auto lock = AcquireWriteLock();
    int64_t current = 0;
    // An absent counter takes `initialValue` alone, without `offset`: with offset 5 and initial
    // value 1, the first call stores 1 and the second 6. If reading the old value throws, nothing
    // has been written.
    const int64_t count =
        TryGetValue(key, CacheValueTarget::For(current)) ? Runtime::WrappingAdd(current, offset) : initialValue;
    SetValue(key, JsonOf(count), std::move(expiration));
    return FromResult(count);
}

Task<int64_t> LocalCacheBase::DecrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                             std::optional<CacheExpiration> expiration) {
    const auto lock = AcquireWriteLock();
    int64_t current = 0;
    const int64_t count =
        TryGetValue(key, CacheValueTarget::For(current)) ? Runtime::WrappingSub(current, offset) : initialValue;
    SetValue(key, JsonOf(count), std::move(expiration));
    return FromResult(count);
}

Task<bool> LocalCacheBase::AppendAsync(std::string key, std::string value, std::optional<CacheExpiration> expiration) {
    const auto lock = AcquireWriteLock();
    std::string current;
    // Only the chosen branch runs, so `value` is moved from only when there is no old text to join
    // it to.
    std::string text = TryGetValue(key, CacheValueTarget::For(current)) ? current + value : std::move(value);
    SetValue(key, JsonOf(text), std::move(expiration));
    return FromResult(true);
}

// True whether or not the key was there.
Task<bool> LocalCacheBase::DeleteAsync(std::string key) {
    RemoveKey(key);
    return FromResult(true);
}

Task<bool> LocalCacheBase::ContainsKeyAsync(std::string key) { return FromResult(Contains(key)); }

Task<bool> LocalCacheBase::SetExpirationAsync(std::string key, CacheExpiration expiration) {
    const auto lock = AcquireWriteLock();
    JsonValue current;
    if (!TryGetValue(key, CacheValueTarget::For(current))) return FromResult(false);
    // The value just read is written back unchanged, since SetValue is the only primitive that
    // sets an expiry. The whole `expiration` is passed on so that its condition applies too.
    return FromResult(SetValue(key, std::move(current), expiration));
}

Task<std::optional<DateTime>> LocalCacheBase::GetExpirationAsync(std::string key) {
    return FromResult(GetExpirationInternal(key));
}

Task<std::optional<TimeSpan>> LocalCacheBase::GetTimeToLiveAsync(std::string key) {
    return FromResult(GetTimeToLiveInternal(key));
}

Task<bool> LocalCacheBase::LockAsync(std::string key, std::string token, TimeSpan expiration) {
    const auto lock = AcquireWriteLock();
    JsonValue current;
    // Read as raw JSON so that an entry of another type blocks the lock as well, instead of
    // failing a conversion to text.
    if (TryGetValue(key, CacheValueTarget::For(current))) return FromResult(false);
    SetValue(key, JsonOf(token), CacheExpiration(expiration, Act::Always));
    return FromResult(true);
}

Task<bool> LocalCacheBase::ReleaseAsync(std::string key, std::string token) {
    const auto lock = AcquireWriteLock();
    std::string current;
    if (!TryGetValue(key, CacheValueTarget::For(current))) return FromResult(false);
    // Comparing and removing under one lock keeps a new holder from taking the key in between. A
    // lease that has run out already returned false above, even for the right token.
    if (current != token) return FromResult(false);
    RemoveKey(key);
    return FromResult(true);
}

bool LocalCacheBase::SetExpiration(RepositoryCacheItem& entry, Act condition, std::optional<DateTime> instant) {
    if (instant == DateTime::MaxValue()) instant.reset();
    const bool hasExpiry = entry.Expiration.has_value();
    bool change = true;
    switch (condition) {
        case Act::WhenExists:
            change = hasExpiry;
            break;
        case Act::WhenNotExists:
            change = !hasExpiry;
            break;
        case Act::WhenLessThan:
            // With an expiry of 10:00, an instant of 09:00 is taken and 11:00 is not. An absent
            // `instant` fails both comparisons, so neither can clear an expiry.
            change = hasExpiry && instant && *instant < *entry.Expiration;
            break;
        case Act::WhenGreaterThan:
            change = hasExpiry && instant && *instant > *entry.Expiration;
            break;
        default:
            break;
    }
    if (change) entry.Expiration = instant;
    return true;
}

void LocalCacheBase::Dispose() { Dispose(true); }

void LocalCacheBase::Dispose(bool disposing) {
    if (!disposing) return;
    // Waits for a write in progress to finish, so it must not be called by code that already holds
    // the lock.
    const std::lock_guard<std::mutex> lock(m_lock);
    m_disposed = true;
}

}  // namespace Brask::Commons::System::Caching::Local
