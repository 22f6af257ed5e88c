#pragma once
// A set under a key: unordered distinct members. ISetCache blocks;
// ISetCacheAsync has the same operations, in the same order, returning tasks.
// Members are JSON values and are read back as the type the caller asks for
// (see CacheValueTarget.h).
//
// Threads: as the implementation allows.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/caching/CacheExpiration.h"
#include "commons/caching/CacheValueTarget.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::Sets {

class ISetCache {
public:
    virtual ~ISetCache() = default;

    // True when added.
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
    virtual bool Add(const std::string& key, const Runtime::Json::JsonValue& member,
                     std::optional<CacheExpiration> expiration) = 0;
    // True when removed.
    virtual bool Remove(const std::string& key, const Runtime::Json::JsonValue& member) = 0;
    virtual int64_t GetLength(const std::string& key) = 0;
    // Every member, each as a T.
    template <class T>
    std::vector<T> Get(const std::string& key) {
        return CacheDetail::Read<std::vector<T>>([this, &key](CacheValueTarget target) { GetCore(key, target); });
    }

    // The type-erased form of Get (into a vector of T).
    virtual void GetCore(const std::string& key, CacheValueTarget target) = 0;
};

class ISetCacheAsync {
public:
    virtual ~ISetCacheAsync() = default;

    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member) = 0;
    virtual Runtime::Task<bool> AddAsync(std::string key, Runtime::Json::JsonValue member,
                                         std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<bool> RemoveAsync(std::string key, Runtime::Json::JsonValue member) = 0;
    virtual Runtime::Task<int64_t> GetLengthAsync(std::string key) = 0;
    template <class T>
    Runtime::Task<std::vector<T>> GetAsync(std::string key) {
        return CacheDetail::ReadAsync<std::vector<T>>(
            [this, &key](CacheValueTarget target) { return GetCoreAsync(std::move(key), target); });
    }

    // Fills `target` before its task completes.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching::Sets
