#pragma once
// The base of every cache store: a store supplies the twelve full task forms
// left abstract here (GetCoreAsync, the full SetAsync, IncrementAsync,
// DecrementAsync and AppendAsync, DeleteAsync, ContainsKeyAsync,
// SetExpirationAsync, GetExpirationAsync, GetTimeToLiveAsync, LockAsync,
// ReleaseAsync); CacheBase derives the shorter task forms (filling the
// default expiration, offset and initial value) and every blocking form.
//
// Short task forms await the full form, so an error the store raises at the
// call reaches their callers through the task. A blocking form runs its task
// twin with the same arguments through TaskHelper::Sync: on the worker pool,
// blocking the calling thread until it ends, a single wrapped error raised as
// itself. CacheBase checks no arguments; that is the store's.
//
// Health check: IsHealthyAsync writes this instance's heartbeat key (a new
// GUID's text, fixed at construction) with its own text, reads it back as
// text, and answers whether the two are equal.
//
// Threads: no mutable state; serialising writes is the store's.

#include <cstdint>
#include <optional>
#include <string>

#include "commons/caching/ICache.h"
#include "commons/net/IHealthCheckService.h"

namespace Brask::Commons::System::Caching {

// The contracts are virtual bases so that the extended cache's contracts
// (IExtendedCache.h) meet the ones implemented here.
class CacheBase : public virtual ICache,
                  public virtual ICacheAsync,
                  public Net::Services::IHealthCheckService,
                  public Net::Services::IHealthCheckServiceAsync {
public:
    static constexpr int32_t DefaultOffset = 1;
    static constexpr int32_t DefaultInitialValue = 1;

    // Used by every form that takes no expiration, and by the short forms
    // when none is given.
    const std::optional<CacheExpiration>& DefaultExpiration() const { return m_defaultExpiration; }

    bool Set(const std::string& key, const Runtime::Json::JsonValue& value, Act when) override;
    bool Set(const std::string& key, const Runtime::Json::JsonValue& value, std::optional<CacheExpiration> expiration,
             Act when) override;
    int64_t Increment(const std::string& key, std::optional<CacheExpiration> expiration) override;
    int64_t Increment(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) override;
    int64_t Increment(const std::string& key, int64_t offset, int64_t initialValue) override;
    int64_t Increment(const std::string& key, int64_t offset, int64_t initialValue,
                      std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) override;
    int64_t Decrement(const std::string& key, int64_t offset, int64_t initialValue) override;
    int64_t Decrement(const std::string& key, int64_t offset, int64_t initialValue,
                      std::optional<CacheExpiration> expiration) override;
    bool Append(const std::string& key, const std::string& value) override;
    bool Append(const std::string& key, const std::string& value, std::optional<CacheExpiration> expiration) override;
    bool Delete(const std::string& key) override;
    bool ContainsKey(const std::string& key) override;
    bool SetExpiration(const std::string& key, CacheExpiration expiration) override;
    std::optional<Runtime::DateTime> GetExpiration(const std::string& key) override;
    std::optional<Runtime::TimeSpan> GetTimeToLive(const std::string& key) override;
    bool Lock(const std::string& key, const std::string& token, Runtime::TimeSpan expiration) override;
    bool Release(const std::string& key, const std::string& token) override;
    void GetCore(const std::string& key, CacheValueTarget target) override;

    using ICacheAsync::AppendAsync;
    using ICacheAsync::DecrementAsync;
    using ICacheAsync::IncrementAsync;
    using ICacheAsync::SetAsync;
    Runtime::Task<bool> SetAsync(std::string key, Runtime::Json::JsonValue value, Act when) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> IncrementAsync(std::string key, int64_t offset, int64_t initialValue) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset,
                                          std::optional<CacheExpiration> expiration) override;
    Runtime::Task<int64_t> DecrementAsync(std::string key, int64_t offset, int64_t initialValue) override;
    Runtime::Task<bool> AppendAsync(std::string key, std::string value) override;

    bool IsHealthy() override;
    Runtime::Task<bool> IsHealthyAsync() override;

protected:
    explicit CacheBase(std::optional<CacheExpiration> defaultExpiration);

private:
    // `expiration` when given, else DefaultExpiration().
    std::optional<CacheExpiration> OrDefault(const std::optional<CacheExpiration>& expiration) const;

    const std::optional<CacheExpiration> m_defaultExpiration;
    const std::string m_heartbeatKey;
};

}  // namespace Brask::Commons::System::Caching
