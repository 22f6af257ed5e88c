#pragma once
// The key-value cache: text keys holding values, 64-bit counters and
// appendable text, conditional writes, per-entry expiry, and named locks held
// by a token. ICache blocks; ICacheAsync has the same operations, in the same
// order, returning tasks.
//
// Values are JSON values (the cache's "any object"); a value is read back as
// the type the caller asks for, converted by the store (see
// CacheValueTarget.h). Counters are 64-bit signed integers. An expiration is
// optional: an empty one means "none given" (see CacheExpiration.h).
//
// Meanings of the results are those of the local cache
// (local/LocalCacheBase.h): `initialValue` is the count stored when the key
// holds no live entry (the offset is not added to it); otherwise the count
// moves by `offset`, up for Increment and down for Decrement.
//
// Threads: as the implementation allows; CacheBase's blocking forms block the
// calling thread while the worker pool runs the task form.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/CacheValueTarget.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Commons::System::Caching {

class ICache {
public:
    virtual ~ICache() = default;

    // True when written.
    virtual bool Set(const std::string& key, const Runtime::Json::JsonValue& value, Act when) = 0;
    virtual bool Set(const std::string& key, const Runtime::Json::JsonValue& value,
                     std::optional<CacheExpiration> expiration, Act when) = 0;

    // The value as a T; T as constructed when the key holds no live entry.
    template <class T>
    T Get(const std::string& key) {
        return CacheDetail::Read<T>([this, &key](CacheValueTarget target) { GetCore(key, target); });
    }

    // The new count.
    virtual int64_t Increment(const std::string& key, std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Increment(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Increment(const std::string& key, int64_t offset, int64_t initialValue) = 0;
    virtual int64_t Increment(const std::string& key, int64_t offset, int64_t initialValue,
                              std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Decrement(const std::string& key, std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Decrement(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Decrement(const std::string& key, int64_t offset, int64_t initialValue) = 0;
    virtual int64_t Decrement(const std::string& key, int64_t offset, int64_t initialValue,
                              std::optional<CacheExpiration> expiration) = 0;

    virtual bool Append(const std::string& key, const std::string& value) = 0;
    virtual bool Append(const std::string& key, const std::string& value,
                        std::optional<CacheExpiration> expiration) = 0;
    virtual bool Delete(const std::string& key) = 0;
    // True when the key holds a live entry.
    virtual bool ContainsKey(const std::string& key) = 0;
    // True when the key held an entry.
    virtual bool SetExpiration(const std::string& key, CacheExpiration expiration) = 0;
    // The instant the entry expires; absent when it never does or is missing.
    virtual std::optional<Runtime::DateTime> GetExpiration(const std::string& key) = 0;
    virtual std::optional<Runtime::TimeSpan> GetTimeToLive(const std::string& key) = 0;
    // Takes the lock `key` for `expiration` (the lease); true when taken.
    virtual bool Lock(const std::string& key, const std::string& token, Runtime::TimeSpan expiration) = 0;
    // True when the key held this token and was removed.
    virtual bool Release(const std::string& key, const std::string& token) = 0;

    // The type-erased form of Get.
    virtual void GetCore(const std::string& key, CacheValueTarget target) = 0;
};

class ICacheAsync {
public:
    virtual ~ICacheAsync() = default;

    virtual Runtime::Task<bool> SetAsync(std::string key, Runtime::Json::JsonValue value, Act when) = 0;
    virtual Runtime::Task<bool> SetAsync(std::string key, Runtime::Json::JsonValue value,
                                         std::optional<CacheExpiration> expiration, Act when) = 0;

    // An error that the store raises at the call is raised by this call too.
    template <class T>
    Runtime::Task<T> GetAsync(std::string key) {
        return CacheDetail::ReadAsync<T>(
            [this, &key](CacheValueTarget target) { return GetCoreAsync(std::move(key), target); });
    }

    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset, int64_t initialValue) = 0;
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset, int64_t initialValue) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                                  std::optional<CacheExpiration> expiration) = 0;

    virtual Runtime::Task<bool> AppendAsync(std::string key, std::string value) = 0;
    virtual Runtime::Task<bool> AppendAsync(std::string key, std::string value,
                                            std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<bool> DeleteAsync(std::string key) = 0;
    virtual Runtime::Task<bool> ContainsKeyAsync(std::string key) = 0;
    virtual Runtime::Task<bool> SetExpirationAsync(std::string key, CacheExpiration expiration) = 0;
    virtual Runtime::Task<std::optional<Runtime::DateTime>> GetExpirationAsync(std::string key) = 0;
    virtual Runtime::Task<std::optional<Runtime::TimeSpan>> GetTimeToLiveAsync(std::string key) = 0;
    virtual Runtime::Task<bool> LockAsync(std::string key, std::string token, Runtime::TimeSpan expiration) = 0;
    virtual Runtime::Task<bool> ReleaseAsync(std::string key, std::string token) = 0;

    // The type-erased form of GetAsync; fills `target` before its task
    // completes.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching
