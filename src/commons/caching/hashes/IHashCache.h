/*
 * Declares a blocking and a task-returning view of a hash, and turns typed reads into type-erased
 * ones. A virtual method cannot be a template, so the typed reads are plain templates: they let
 * CacheDetail make a CacheValueTarget for the wanted type and pass it to a virtual Core method,
 * which writes the result through it. A store thus implements each read once, whatever types
 * callers ask for. The two interfaces are unrelated by inheritance, but one object can implement
 * both, as HashCacheBase does by running its blocking side on its task side.
 */
#pragma once
// A hash under a key: named fields, each holding a value or a counter.
// IHashCache blocks; IHashCacheAsync has the same operations, in the same
// order, returning tasks. Values are JSON values and are read back as the
// type the caller asks for (see CacheValueTarget.h); a write of several
// fields takes them already as JSON values. Counters are 64-bit signed.
//
// Threads: as the implementation allows.

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "commons/caching/Act.h"
#include "commons/caching/CacheExpiration.h"
#include "commons/caching/CacheValueTarget.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching::Hashes {

using HashFields = std::unordered_map<std::string, Runtime::Json::JsonValue>;

class IHashCache {
public:
    virtual ~IHashCache() = default;

    // True when written.
    virtual bool Set(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value,
                     Act when) = 0;
    virtual bool Set(const std::string& key, const std::string& field, const Runtime::Json::JsonValue& value,
                     std::optional<CacheExpiration> expiration, Act when) = 0;
    // The map holds each field name once, so one call cannot give a field two values, and its
    // iteration order is unspecified. There is no Act here, so a write of several fields cannot be
    // made conditional through this interface.
    virtual bool Set(const std::string& key, const HashFields& fields) = 0;
    virtual bool Set(const std::string& key, const HashFields& fields, std::optional<CacheExpiration> expiration) = 0;

    // The field's value as a T.
    template <class T>
    T Get(const std::string& key, const std::string& field) {
        // Capturing by reference works because GetCore blocks: the key and field outlive the read.
        return CacheDetail::Read<T>([this, &key, &field](CacheValueTarget target) { GetCore(key, field, target); });
    }
    // Every field, its value as a T.
    template <class T>
    std::unordered_map<std::string, T> GetAll(const std::string& key) {
        // The target stands for the whole map, not for one field, so GetAllCore must fill in the
        // names as well as the converted values.
        return CacheDetail::Read<std::unordered_map<std::string, T>>(
            [this, &key](CacheValueTarget target) { GetAllCore(key, target); });
    }

    // The number of fields.
    virtual int64_t GetLength(const std::string& key) = 0;

    // The field's new count.
    virtual int64_t Increment(const std::string& key, const std::string& field,
                              std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Increment(const std::string& key, const std::string& field, int64_t offset,
                              std::optional<CacheExpiration> expiration) = 0;
    // Only the type of the last argument tells this overload from the previous one. Increment(key,
    // field, 5, 0) passes 0 as the initial value, while Increment(key, field, 5, std::nullopt)
    // passes an empty expiration.
    virtual int64_t Increment(const std::string& key, const std::string& field, int64_t offset,
                              int64_t initialValue) = 0;
    virtual int64_t Increment(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                              std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Decrement(const std::string& key, const std::string& field,
                              std::optional<CacheExpiration> expiration) = 0;
    // The offset is the amount to take away, so a positive one lowers the count: by the ICache.h
    // rules, a count of 10 with an offset of 3 becomes 7.
    virtual int64_t Decrement(const std::string& key, const std::string& field, int64_t offset,
                              std::optional<CacheExpiration> expiration) = 0;
    virtual int64_t Decrement(const std::string& key, const std::string& field, int64_t offset,
                              int64_t initialValue) = 0;
    virtual int64_t Decrement(const std::string& key, const std::string& field, int64_t offset, int64_t initialValue,
                              std::optional<CacheExpiration> expiration) = 0;

    // True when removed.
    virtual bool Delete(const std::string& key, const std::string& field) = 0;

    // The type-erased forms of Get (into a T) and GetAll (into a map of T).
    virtual void GetCore(const std::string& key, const std::string& field, CacheValueTarget target) = 0;
    // An implementer must interpret `target` as a map here and as a single value in GetCore; the
    // parameter type is the same for both, so the compiler cannot catch a mix-up.
    virtual void GetAllCore(const std::string& key, CacheValueTarget target) = 0;
};

// The view that batches and transactions work with, since their action receives an
// IExtendedCacheAsync. Strings, values and maps are taken by value, so that a task still running
// after the call has returned need not refer to the caller's objects.
class IHashCacheAsync {
public:
    virtual ~IHashCacheAsync() = default;

    virtual Runtime::Task<bool> SetAsync(std::string key, std::string field, Runtime::Json::JsonValue value,
                                         Act when) = 0;
    virtual Runtime::Task<bool> SetAsync(std::string key, std::string field, Runtime::Json::JsonValue value,
                                         std::optional<CacheExpiration> expiration, Act when) = 0;
    virtual Runtime::Task<bool> SetAsync(std::string key, HashFields fields) = 0;
    // HashCacheBase sends the form without an expiration here with the cache's default filled in.
    virtual Runtime::Task<bool> SetAsync(std::string key, HashFields fields,
                                         std::optional<CacheExpiration> expiration) = 0;

    template <class T>
    Runtime::Task<T> GetAsync(std::string key, std::string field) {
        // This is a plain function, not a coroutine, so `key` and `field` die when it returns. The
        // callable must therefore run before ReadAsync returns, and only once, because it moves
        // both strings out.
        return CacheDetail::ReadAsync<T>([this, &key, &field](CacheValueTarget target) {
            return GetCoreAsync(std::move(key), std::move(field), target);
        });
    }
    // One T applies to all the fields. Where fields hold values of different types, GetAsync can
    // read them one at a time.
    template <class T>
    Runtime::Task<std::unordered_map<std::string, T>> GetAllAsync(std::string key) {
        return CacheDetail::ReadAsync<std::unordered_map<std::string, T>>(
            [this, &key](CacheValueTarget target) { return GetAllCoreAsync(std::move(key), target); });
    }

    virtual Runtime::Task<int64_t> GetLengthAsync(std::string key) = 0;

    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field, int64_t offset,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field, int64_t offset,
                                                  int64_t initialValue) = 0;
    // The form a store has to supply when it builds on HashCacheBase; the three shorter ones end
    // here.
    virtual Runtime::Task<int64_t> IncrementAsync(std::string key, std::string field, int64_t offset,
                                                  int64_t initialValue, std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field, int64_t offset,
                                                  std::optional<CacheExpiration> expiration) = 0;
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field, int64_t offset,
                                                  int64_t initialValue) = 0;
    // The initial value is stored as signed by the caller: a decrement meant to start at -1 has to
    // say -1 here.
    virtual Runtime::Task<int64_t> DecrementAsync(std::string key, std::string field, int64_t offset,
                                                  int64_t initialValue, std::optional<CacheExpiration> expiration) = 0;

    // Removes a single field; this interface has no call that removes the whole hash.
    virtual Runtime::Task<bool> DeleteAsync(std::string key, std::string field) = 0;

    // Fill `target` before their tasks complete.
    virtual Runtime::Task<void> GetCoreAsync(std::string key, std::string field, CacheValueTarget target) = 0;
    // The target must stay usable until the task completes, not just until this call returns,
    // because the store may write through it at any time before then.
    virtual Runtime::Task<void> GetAllCoreAsync(std::string key, CacheValueTarget target) = 0;
};

}  // namespace Brask::Commons::System::Caching::Hashes
