/*
 * Turns each blocking set call into a wait on its task twin, so a store writes its logic once. The
 * short Add reaches the store in two hops: the short AddAsync, then the full one with the default
 * expiration.
 */
#include "commons/caching/sets/SetCacheBase.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching::Sets {

using Runtime::Task;
using Runtime::Json::JsonValue;
using Threading::Tasks::TaskHelper;

// The lambda copies key and member, so the task does not lean on the caller's references.
bool SetCacheBase::Add(const std::string& key, const JsonValue& member) {
    return TaskHelper::Sync([this, key, member] { return AddAsync(key, member); });
}

bool SetCacheBase::Add(const std::string& key, const JsonValue& member, std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync([this, key, member, expiration] { return AddAsync(key, member, expiration); });
}

bool SetCacheBase::Remove(const std::string& key, const JsonValue& member) {
    return TaskHelper::Sync([this, key, member] { return RemoveAsync(key, member); });
}

int64_t SetCacheBase::GetLength(const std::string& key) {
    return TaskHelper::Sync([this, key] { return GetLengthAsync(key); });
}

// The result travels through target, not the task, so it may be read only after Sync returns.
void SetCacheBase::GetCore(const std::string& key, CacheValueTarget target) {
    TaskHelper::Sync([this, key, target] { return GetCoreAsync(key, target); });
}

Task<bool> SetCacheBase::AddAsync(std::string key, JsonValue member) {
    // An empty default is passed on as an empty expiration.
    co_return co_await AddAsync(std::move(key), std::move(member), DefaultExpiration());
}

}  // namespace Brask::Commons::System::Caching::Sets
