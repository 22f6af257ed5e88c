#pragma once
// The local cache: the twelve store operations of CacheBase as
// read-modify-write steps over six storage primitives that a subclass
// supplies (RemoveKey, SetValue, GetValue, TryGetValue,
// GetExpirationInternal, GetTimeToLiveInternal).
//
// Every operation does its work inside the call and returns a task that has
// already completed; its errors are raised by the call itself, never through
// the task. (The short forms of CacheBase await these, so theirs arrive
// through their task.) A value to write must not be null
// (ArgumentNullException "value").
//
// A key is contained when it holds a live entry. Writes with `when`
// WhenExists or WhenNotExists happen only when the key is, or is not,
// contained; WhenLessThan and WhenGreaterThan write unconditionally. A
// counter absent (or expired) is stored as `initialValue`; otherwise it moves
// by `offset`, wrapping on overflow. A lock is an entry holding the token
// with the lease as its expiry: taking it fails while the key holds any live
// entry, releasing it removes the entry only when it holds that very token.
//
// Threads: one lock per instance serialises the writes (set, increment,
// decrement, append, set-expiration, lock, release), each acquired with a
// blocking wait, so one write is atomic with respect to the other writes of
// this instance; reads and DeleteAsync take no lock and may see a value from
// before or after a concurrent write. Nothing spans two operations, and two
// instances over one store do not exclude each other. A failure inside a
// write releases the lock and undoes nothing. After Dispose every write
// raises ObjectDisposedException; reads go on.

#include <mutex>
#include <optional>
#include <string>

#include "commons/caching/CacheBase.h"
#include "runtime/IDisposable.h"

namespace Brask::Commons::System::Caching::Local {

class RepositoryCacheItem;

class LocalCacheBase : public CacheBase, public Runtime::IDisposable {
public:
    using CacheBase::AppendAsync;
    using CacheBase::DecrementAsync;
    using CacheBase::IncrementAsync;
    using CacheBase::SetAsync;
    using CacheBase::SetExpiration;

    Runtime::Task<void> GetCoreAsync(std::string key, CacheValueTarget target) override;
    Runtime::Task<bool> SetAsync(std::string key, Runtime::Json::JsonValue value,
                                 std::optional<CacheExpiration> expiration, Act when) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset, int64_t initialValue,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<bool> AppendAsync(std::string key, std::string value,
                                    std::optional<CacheExpiration> expiration) override;
    Runtime::Task<bool> DeleteAsync(std::string key) override;
    Runtime::Task<bool> ContainsKeyAsync(std::string key) override;
    Runtime::Task<bool> SetExpirationAsync(std::string key, CacheExpiration expiration) override;
    Runtime::Task<std::optional<Runtime::DateTime>> GetExpirationAsync(std::string key) override;
    Runtime::Task<std::optional<Runtime::TimeSpan>> GetTimeToLiveAsync(std::string key) override;
    Runtime::Task<bool> LockAsync(std::string key, std::string token, Runtime::TimeSpan expiration) override;
    Runtime::Task<bool> ReleaseAsync(std::string key, std::string token) override;

    void Dispose() override;

protected:
    explicit LocalCacheBase(std::optional<CacheExpiration> defaultExpiration);

    virtual void RemoveKey(const std::string& key) = 0;
    // Writes the value with the expiration's instant, applied under its
    // condition (see SetExpiration); no expiration clears the expiry.
    virtual bool SetValue(const std::string& key, Runtime::Json::JsonValue value,
                          std::optional<CacheExpiration> expiration) = 0;
    // Fills `target` with the live value; leaves it alone when there is none.
    virtual void GetValue(const std::string& key, CacheValueTarget target) = 0;
    // True, and `target` filled, when the key holds a live entry.
    virtual bool TryGetValue(const std::string& key, CacheValueTarget target) = 0;
    // The entry's expiry instant, also when it has passed.
    virtual std::optional<Runtime::DateTime> GetExpirationInternal(const std::string& key) = 0;
    // What is left of the entry's life; absent when it never expires or has
    // expired.
    virtual std::optional<Runtime::TimeSpan> GetTimeToLiveInternal(const std::string& key) = 0;

    // Applies an expiry instant to `entry` under `condition` (see Act.h): the
    // maximum date-time stands for none; WhenExists and WhenNotExists change
    // an entry that has, or has no, expiry; WhenLessThan and WhenGreaterThan
    // change only an entry with an expiry, to an earlier or later instant;
    // Always and any other value change it. Always true.
    static bool SetExpiration(RepositoryCacheItem& entry, Act condition, std::optional<Runtime::DateTime> instant);

    // Disposing: writes refuse from now on.
    virtual void Dispose(bool disposing);

private:
    // Blocks until this instance's write lock is free.
    std::unique_lock<std::mutex> AcquireWriteLock();
    bool Contains(const std::string& key);

    std::mutex m_lock;
    bool m_disposed = false;  // guarded by m_lock
};

}  // namespace Brask::Commons::System::Caching::Local
