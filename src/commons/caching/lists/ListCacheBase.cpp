/*
 * Implements the blocking list operations by running their task twins, and the short task forms by
 * filling in an expiration. A blocking call copies its arguments into a lambda, TaskHelper::Sync
 * runs it, and the task's result becomes the return value. A call without an expiration passes
 * through two layers: the blocking Add reaches the short AddAsync, which reaches the full AddAsync
 * that a store supplies. No list data is held here, and indexes, counts and ranges are handed on
 * unchecked.
 */
#include "commons/caching/lists/ListCacheBase.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::Caching::Lists {

using Runtime::Task;
using Runtime::Json::JsonValue;
using Threading::Tasks::TaskHelper;

// --- Blocking forms: each runs its task twin with the same arguments.

bool ListCacheBase::Add(const std::string& key, const JsonValue& member, int64_t index) {
    // Key and member are captured by copy and copied again into the by-value parameters of
    // AddAsync, so the task never refers to the caller's own objects.
    return TaskHelper::Sync([this, key, member, index] { return AddAsync(key, member, index); });
}

// An empty `expiration` is handed on as empty; the default comes in only through the overload
// without this parameter.
bool ListCacheBase::Add(const std::string& key, const JsonValue& member, int64_t index,
                        std::optional<CacheExpiration> expiration) {
    return TaskHelper::Sync(
        [this, key, member, index, expiration] { return AddAsync(key, member, index, expiration); });
}

int64_t ListCacheBase::Remove(const std::string& key, const JsonValue& member, int64_t count) {
    return TaskHelper::Sync([this, key, member, count] { return RemoveAsync(key, member, count); });
}

int64_t ListCacheBase::GetLength(const std::string& key) {
    return TaskHelper::Sync([this, key] { return GetLengthAsync(key); });
}

bool ListCacheBase::Trim(const std::string& key, int64_t start, int64_t stop) {
    return TaskHelper::Sync([this, key, start, stop] { return TrimAsync(key, start, stop); });
}

int64_t ListCacheBase::InsertAfter(const std::string& key, const JsonValue& insertAfterMember,
                                   const JsonValue& memberToInsert) {
    // Anchor first, new member second: both are JsonValue, so swapping them would still compile.
    return TaskHelper::Sync([this, key, insertAfterMember, memberToInsert] {
        return InsertAfterAsync(key, insertAfterMember, memberToInsert);
    });
}

int64_t ListCacheBase::InsertBefore(const std::string& key, const JsonValue& insertBeforeMember,
                                    const JsonValue& memberToInsert) {
    return TaskHelper::Sync([this, key, insertBeforeMember, memberToInsert] {
        return InsertBeforeAsync(key, insertBeforeMember, memberToInsert);
    });
}

int64_t ListCacheBase::PushLeft(const std::string& key, const JsonValue& member, Act when) {
    return TaskHelper::Sync([this, key, member, when] { return PushLeftAsync(key, member, when); });
}

int64_t ListCacheBase::PushLeft(const std::string& key, const JsonValue& member,
                                std::optional<CacheExpiration> expiration, Act when) {
    return TaskHelper::Sync(
        [this, key, member, expiration, when] { return PushLeftAsync(key, member, expiration, when); });
}

int64_t ListCacheBase::PushRight(const std::string& key, const JsonValue& member, Act when) {
    return TaskHelper::Sync([this, key, member, when] { return PushRightAsync(key, member, when); });
}

int64_t ListCacheBase::PushRight(const std::string& key, const JsonValue& member,
                                 std::optional<CacheExpiration> expiration, Act when) {
    return TaskHelper::Sync(
        [this, key, member, expiration, when] { return PushRightAsync(key, member, expiration, when); });
}

// The result travels through `target`, not the return value. The captured copy still refers to the
// caller's destination, which stays alive because this call blocks until the task is done.
void ListCacheBase::GetCore(const std::string& key, int64_t start, int64_t stop, CacheValueTarget target) {
    TaskHelper::Sync([this, key, start, stop, target] { return GetCoreAsync(key, start, stop, target); });
}

void ListCacheBase::PopLeftCore(const std::string& key, CacheValueTarget target) {
    TaskHelper::Sync([this, key, target] { return PopLeftCoreAsync(key, target); });
}

void ListCacheBase::PopRightCore(const std::string& key, CacheValueTarget target) {
    TaskHelper::Sync([this, key, target] { return PopRightCoreAsync(key, target); });
}

// --- Short task forms: each awaits the full form with the default expiration.

Task<bool> ListCacheBase::AddAsync(std::string key, JsonValue member, int64_t index) {
    // The fourth argument selects the full overload; with three this would call itself.
    // DefaultExpiration() yields a reference, but the by-value parameter takes its own copy, so a
    // later change of the default does not reach a call already under way.
    co_return co_await AddAsync(std::move(key), std::move(member), index, DefaultExpiration());
}

Task<int64_t> ListCacheBase::PushLeftAsync(std::string key, JsonValue member, Act when) {
    // The expiration goes before `when`, as the full overload orders them.
    co_return co_await PushLeftAsync(std::move(key), std::move(member), DefaultExpiration(), when);
}

Task<int64_t> ListCacheBase::PushRightAsync(std::string key, JsonValue member, Act when) {
    co_return co_await PushRightAsync(std::move(key), std::move(member), DefaultExpiration(), when);
}

}  // namespace Brask::Commons::System::Caching::Lists
