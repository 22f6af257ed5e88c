#pragma once
// The contracts of a per-player key-value store kept by a service: values
// of T under text keys, per player, with conditional writes and, for some
// stores, the backups of earlier values. Each blocking contract has a task
// form with the same operations in the same order. The value type is a
// parameter of the contract (a virtual member cannot be a template): a store
// of untyped values is the contract over JsonValue, the default.
//
// `when` is the write condition of the cache contracts. The `condition` of
// the second Set maps the current value to the new one. No implementation
// exists in the client; which results a store fills, and when, is the
// store's to say.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commons/caching/Act.h"
#include "commons/data_access/IRepository.h"
#include "commons/persistence/PersistentObject.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonValue.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess::Persistence::ObjectStore {

template <class T = Runtime::Json::JsonValue>
class IPersistentObjectStore {
public:
    using Record = std::shared_ptr<PersistentObject<T>>;

    virtual ~IPersistentObjectStore() = default;
    virtual T Get(const std::string& key, Runtime::Guid playerId) = 0;
    virtual Record Set(const std::string& key, Runtime::Guid playerId, T value, Caching::Act when) = 0;
    virtual Record Set(const std::string& key, Runtime::Guid playerId, std::function<T(T)> condition) = 0;
    virtual Record GetPersistentObject(const std::string& key, Runtime::Guid playerId) = 0;
    virtual std::vector<T> GetAll(Runtime::Guid playerId, const std::string& keyStartsWith) = 0;
    virtual std::vector<Record> GetAllPersistentObjects(Runtime::Guid playerId, const std::string& keyStartsWith) = 0;
    virtual void Delete(const std::string& key, Runtime::Guid playerId) = 0;
};

template <class T = Runtime::Json::JsonValue>
class IPersistentObjectStoreAsync {
public:
    using Record = std::shared_ptr<PersistentObject<T>>;

    virtual ~IPersistentObjectStoreAsync() = default;
    virtual Runtime::Task<T> GetAsync(std::string key, Runtime::Guid playerId) = 0;
    virtual Runtime::Task<Record> SetAsync(std::string key, Runtime::Guid playerId, T value, Caching::Act when) = 0;
    virtual Runtime::Task<Record> SetAsync(std::string key, Runtime::Guid playerId, std::function<T(T)> condition) = 0;
    virtual Runtime::Task<Record> GetPersistentObjectAsync(std::string key, Runtime::Guid playerId) = 0;
    virtual Runtime::Task<std::vector<T>> GetAllAsync(Runtime::Guid playerId, std::string keyStartsWith) = 0;
    virtual Runtime::Task<std::vector<Record>> GetAllPersistentObjectsAsync(Runtime::Guid playerId,
                                                                            std::string keyStartsWith) = 0;
    virtual Runtime::Task<void> DeleteAsync(std::string key, Runtime::Guid playerId) = 0;
};

template <class T = Runtime::Json::JsonValue>
class IPersistentObjectStoreWithBackups : public virtual IPersistentObjectStore<T> {
public:
    virtual std::vector<typename IPersistentObjectStore<T>::Record> GetAllBackups(const std::string& key,
                                                                                  Runtime::Guid playerId) = 0;
};

template <class T = Runtime::Json::JsonValue>
class IPersistentObjectStoreWithBackupsAsync {
public:
    virtual ~IPersistentObjectStoreWithBackupsAsync() = default;
    virtual Runtime::Task<std::vector<std::shared_ptr<PersistentObject<T>>>> GetAllBackupsAsync(
        std::string key, Runtime::Guid playerId) = 0;
};

// The record repository over the store's untyped records (text ids) and the
// store itself. The usings join the same-named operations of both sides.
class IPersistentObjectRepository : public virtual IRepositoryAsync<PersistentObject<>, std::string>,
                                    public virtual IRangeRepositoryAsync<PersistentObject<>, std::string>,
                                    public virtual IPersistentObjectStore<>,
                                    public virtual IPersistentObjectStoreAsync<> {
public:
    using IReadOnlyRepository<PersistentObject<>, std::string>::Get;
    using IPersistentObjectStore<>::Get;
    using IReadOnlyRepositoryAsync<PersistentObject<>, std::string>::GetAsync;
    using IPersistentObjectStoreAsync<>::GetAsync;
    using IRepository<PersistentObject<>, std::string>::Delete;
    using IPersistentObjectStore<>::Delete;
    using IRepositoryAsync<PersistentObject<>, std::string>::DeleteAsync;
    using IPersistentObjectStoreAsync<>::DeleteAsync;
};

}  // namespace Brask::Commons::System::DataAccess::Persistence::ObjectStore
