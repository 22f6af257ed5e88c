#pragma once
// A list under a key: an ordered sequence of members, both ends usable.
// IListCache blocks; IListCacheAsync has the same operations, in the same
// order, returning tasks. Members are JSON values and are read back as the
// type the caller asks for (see CacheValueTarget.h). Counts, indexes and
// positions are 64-bit signed; what the counts count and how positions are
// read is the store's to define.
//
// Threads: as the implementation allows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/CacheValueTarget.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::Lists {

class IListCache {
public:
    virtual ~IListCache() = default;

    // True when written.
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member, int64_t index) = 0;
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member, int64_t index,
                     std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Remove(const std::string& key, const Runtime::Json::JsonValue& member, int64_t count) = 0;
    virtual int64_t GetLength(const std::string& key) = 0;
    // The members from `start` to `stop`, each as a T.
    template <class T>
    std::vector<T> Get(const std::string& key, int64_t start, int64_t stop) {
        return CacheDetail::Read<std::vector<T>>(
            [this, &key, start, stop](CacheValueTarget target) { GetCore(key, start, stop, target); });
    }
    // True when done.
    virtual bool Trim(const std::string& key, int64_t start, int64_t stop) = 0;
    virtual int64_t InsertAfter(const std::string& key, const Runtime::Json::JsonValue& insertAfterMember,
                                const Runtime::Json::JsonValue& memberToInsert) = 0;
    virtual int64_t InsertBefore(const std::string& key, const Runtime::Json::JsonValue& insertBeforeMember,
                                 const Runtime::Json::JsonValue& memberToInsert) = 0;
    // The member taken from the left or right end, as a T.
    template <class T>
    T PopLeft(const std::string& key) {
        return CacheDetail::Read<T>([this, &key](CacheValueTarget target) { PopLeftCore(key, target); });
    }
    template <class T>
    T PopRight(const std::string& key) {
        return CacheDetail::Read<T>([this, &key](CacheValueTarget target) { PopRightCore(key, target); });
    }
    virtual int64_t PushLeft(const std::string& key, const Runtime::Json::JsonValue& member, Act when) = 0;
    virtual int64_t PushLeft(const std::string& key, const Runtime::Json::JsonValue& member,
                             std::optional<CacheExpiration> expiration, Act when) = 0;
    virtual int64_t PushRight(const std::string& key, const Runtime::Json::JsonValue& member, Act when) = 0;
    virtual int64_t PushRight(const std::string& key, const Runtime::Json::JsonValue& member,
                              std::optional<CacheExpiration> expiration, Act when) = 0;

    // The type-erased forms of Get (into a vector of T) and the pops.
    virtual void GetCore(const std::string& key, int64_t start, int64_t stop, CacheValueTarget target) = 0;
    virtual void PopLeftCore(const std::string& key, CacheValueTarget target) = 0;
    virtual void PopRightCore(const std::string& key, CacheValueTarget target) = 0;
};

class IListCacheAsync {
public:
    virtual ~IListCacheAsync() = default;

    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, int64_t index) = 0;
    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member, int64_t index,
                                         std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> RemoveAsync(std::string key, Runtime::Json::JsonValue member, int64_t count) = 0;
    virtual Runtime::Task<int64_t> GetLengthAsync(std::string key) = 0;
    template <class T>
    Runtime::Task<std::vector<T>> GetAsync(std::string key, int64_t start, int64_t stop) {
        return CacheDetail::ReadAsync<std::vector<T>>([this, &key, start, stop](CacheValueTarget target) {
            return GetCoreAsync(std::move(key), start, stop, target);
        });
    }
    virtual Runtime::Task<bool> TrimAsync(std::string key, int64_t start, int64_t stop) = 0;
    virtual Runtime::Task<int64_t> InsertAfterAsync(std::string key, Runtime::Json::JsonValue insertAfterMember,
                                                    Runtime::Json::JsonValue memberToInsert) = 0;
    virtual Runtime::Task<int64_t> InsertBeforeAsync(std::string key, Runtime::Json::JsonValue insertBeforeMember,
                                                     Runtime::Json::JsonValue memberToInsert) = 0;
    template <class T>
    Runtime::Task<T> PopLeftAsync(std::string key) {
        return CacheDetail::ReadAsync<T>(
            [this, &key](CacheValueTarget target) { return PopLeftCoreAsync(std::move(key), target); });
    }
    template <class T>
    Runtime::Task<T> PopRightAsync(std::string key) {
        return CacheDetail::ReadAsync<T>(
            [this, &key](CacheValueTarget target) { return PopRightCoreAsync(std::move(key), target); });
    }
    virtual Runtime::Task<int64_t> PushLeftAsync(std::string key, Runtime::Json::JsonValue member, Act when) = 0;
    virtual Runtime::Task<int64_t> PushLeftAsync(std::string key, Runtime::Json::JsonValue member,
                                                 std::optional<CacheExpiration> expiration, Act when) = 0;
    virtual Runtime::Task<int64_t> PushRightAsync(std::string key, Runtime::Json::JsonValue member, Act when) = 0;
    virtual Runtime::Task<int64_t> PushRightAsync(std::string key, Runtime::Json::JsonValue member,
                                                  std::optional<CacheExpiration> expiration, Act when) = 0;

    // Fill `target` before their tasks complete.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, int64_t start, int64_t stop, CacheValueTarget target) = 0;
    virtual Runtime::Task<void> PopLeftCoreAsync(std::string key, CacheValueTarget target) = 0;
    virtual Runtime::Task<void> PopRightCoreAsync(std::string key, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching::Lists
