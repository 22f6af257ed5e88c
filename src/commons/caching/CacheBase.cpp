#include "commons/caching/CacheBase.h"

#include <utility>

#include "commons/system/GuidProvider.h"
#include "commons/tasks/TaskHelper.h"
#include "runtime/json/JsonRecord.h"

namespace Brask::Commons::System::Caching {

using Runtime::Task;
using Runtime::Json::JsonValue;
using Threading::Tasks::TaskHelper;

CacheBase::CacheBase(std::optional<CacheExpiration> defaultExpiration)
    : m_defaultExpiration(std::move(defaultExpiration)), m_heartbeatKey(GuidProvider::NewGuid().ToString()) {}

std::optional<CacheExpiration> CacheBase::OrDefault(const std::optional<CacheExpiration>& expiration) const {
    return expiration ? expiration : m_defaultExpiration;
}

// --- Blocking forms: each runs its task twin with the same arguments.

bool CacheBase::Set(const std::string& key, const JsonValue& value, Act when) {
    return TaskHelper::Sync([this, key, value, when] { return SetAsync(key, value, when); });
}

bool CacheBase::Set(const std::string& key, const JsonValue& value, std::optional<CacheExpiration> expiration,
                    Act when) {
    return TaskHelper::Sync([this, key, value, expiration, when] { return SetAsync(key, value, expiration, when); });
}

int64_t CacheBase::Increment(const std::string& key, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, expiration] { return IncrementAsync(key, expiration); });
}

int64_t CacheBase::Increment(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, offset, expiration] { return IncrementAsync(key, offset, expiration); });
}

int64_t CacheBase::Increment(const std::string& key, int64_t offset, int64_t initialValue) {
    return TaskHelper::Sync([this, key, offset, initialValue] { return IncrementAsync(key, offset, initialValue); });
}

int64_t CacheBase::Increment(const std::string& key, int64_t offset, int64_t initialValue,
                             std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, offset, initialValue, expiration] {
        return IncrementAsync(key, offset, initialValue, expiration);
    });
}

int64_t CacheBase::Decrement(const std::string& key, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, expiration] { return DecrementAsync(key, expiration); });
}

int64_t CacheBase::Decrement(const std::string& key, int64_t offset, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, offset, expiration] { return DecrementAsync(key, offset, expiration); });
}

int64_t CacheBase::Decrement(const std::string& key, int64_t offset, int64_t initialValue) {
    return TaskHelper::Sync([this, key, offset, initialValue] { return DecrementAsync(key, offset, initialValue); });
}

int64_t CacheBase::Decrement(const std::string& key, int64_t offset, int64_t initialValue,
                             std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, offset, initialValue, expiration] {
        return DecrementAsync(key, offset, initialValue, expiration);
    });
}

bool CacheBase::Append(const std::string& key, const std::string& value) {
    return TaskHelper::Sync([this, key, value] { return AppendAsync(key, value); });
}

bool CacheBase::Append(const std::string& key, const std::string& value, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, value, expiration] { return AppendAsync(key, value, expiration); });
}

bool CacheBase::Delete(const std::string& key) {
    return TaskHelper::Sync([this, key] { return DeleteAsync(key); });
}

bool CacheBase::ContainsKey(const std::string& key) {
    return TaskHelper::Sync([this, key] { return ContainsKeyAsync(key); });
}

bool CacheBase::SetExpiration(const std::string& key, CacheExpiration expiration) {
    return TaskHelper::Sync([this, key, expiration] { return SetExpirationAsync(key, expiration); });
}

std::optional<Runtime::DateTime> CacheBase::GetExpiration(const std::string& key) {
    return TaskHelper::Sync([this, key] { return GetExpirationAsync(key); });
}

std::optional<Runtime::TimeSpan> CacheBase::GetTimeToLive(const std::string& key) {
    return TaskHelper::Sync([this, key] { return GetTimeToLiveAsync(key); });
}

bool CacheBase::Lock(const std::string& key, const std::string& token, Runtime::TimeSpan expiration) {
    return TaskHelper::Sync([this, key, token, expiration] { return LockAsync(key, token, expiration); });
}

bool CacheBase::Release(const std::string& key, const std::string& token) {
    return TaskHelper::Sync([this, key, token] { return ReleaseAsync(key, token); });
}

void CacheBase::GetCore(const std::string& key, CacheValueTarget target) {
    TaskHelper::Sync([this, key, target] { return GetCoreAsync(key, target); });
}

// --- Short task forms: each awaits the full form with the defaults filled.

Task<bool> CacheBase::SetAsync(std::string key, JsonValue value, Act when) {
    co_return co_await SetAsync(std::move(key), std::move(value), m_defaultExpiration, when);
}

Task<int64_t> CacheBase::IncrementAsync(std::string key, std::optional<CacheExpiration> expiration) {
    co_return co_await IncrementAsync(std::move(key), DefaultOffset, DefaultInitialValue, OrDefault(expiration));
}

Task<int64_t> CacheBase::IncrementAsync(std::string key, int64_t offset, std::optional<CacheExpiration> expiration) {
    co_return co_await IncrementAsync(std::move(key), offset, DefaultInitialValue, OrDefault(expiration));
}

Task<int64_t> CacheBase::IncrementAsync(std::string key, int64_t offset, int64_t initialValue) {
    co_return co_await IncrementAsync(std::move(key), offset, initialValue, m_defaultExpiration);
}

Task<int64_t> CacheBase::DecrementAsync(std::string key, std::optional<CacheExpiration> expiration) {
    co_return co_await DecrementAsync(std::move(key), DefaultOffset, -DefaultInitialValue, OrDefault(expiration));
}

Task<int64_t> CacheBase::DecrementAsync(std::string key, int64_t offset, std::optional<CacheExpiration> expiration) {
    co_return co_await DecrementAsync(std::move(key), offset, -DefaultInitialValue, OrDefault(expiration));
}

Task<int64_t> CacheBase::DecrementAsync(std::string key, int64_t offset, int64_t initialValue) {
    co_return co_await DecrementAsync(std::move(key), offset, initialValue, m_defaultExpiration);
}

Task<bool> CacheBase::AppendAsync(std::string key, std::string value) {
    co_return co_await AppendAsync(std::move(key), std::move(value), m_defaultExpiration);
}

// --- Health check.

bool CacheBase::IsHealthy() {
    return TaskHelper::Sync([this] { return IsHealthyAsync(); });
}

Task<bool> CacheBase::IsHealthyAsync() {
    Task<bool> writing = SetAsync(m_heartbeatKey, JsonValue(nlohmann::ordered_json(m_heartbeatKey)), Act::Always);
    co_await writing;
    Task<std::string> reading = GetAsync<std::string>(m_heartbeatKey);
    const std::string text = co_await reading;
    co_return text == m_heartbeatKey;
}

}  // namespace Brask::Commons::System::Caching
