#pragma once
// A plain cache that also hands out its hash, sorted-set, set and list caches
// and runs a group of task-form operations as a batch or as a transaction
// guarded by conditions. The structured caches belong to the extended cache
// and live as long as it does.
//
// `action` receives the cache on which the caller issues the operations of
// the batch or transaction; `when` receives the builder on which it declares
// the transaction's conditions; `asyncState` is handed through to the store
// untouched. How a batch runs, and what a transaction answers when its
// conditions fail, is the store's to define.

#include <functional>

#include "commons/caching/ICache.h"
#include "commons/caching/conditions/IConditions.h"
#include "commons/caching/hashes/IHashCache.h"
#include "commons/caching/lists/IListCache.h"
#include "commons/caching/sets/ISetCache.h"
#include "commons/caching/sorted_sets/ISortedSetCache.h"
#include "commons/collections/Object.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::Caching {

class IExtendedCacheAsync;

using CacheAction = std::function<void(IExtendedCacheAsync&)>;
using CacheConditions = std::function<void(Conditions::IConditions&)>;

class IExtendedCache : public virtual ICache {
public:
    virtual Hashes::IHashCache& HashCache() = 0;
    virtual SortedSets::ISortedSetCache& SortedSetCache() = 0;
    virtual Sets::ISetCache& SetCache() = 0;
    virtual Lists::IListCache& ListCache() = 0;
    virtual void InBatch(CacheAction action, Collections::Object asyncState) = 0;
    virtual bool InTransaction(CacheAction action, CacheConditions when, Collections::Object asyncState) = 0;
};

class IExtendedCacheAsync : public virtual ICacheAsync {
public:
    virtual Hashes::IHashCacheAsync& HashCacheAsync() = 0;
    virtual SortedSets::ISortedSetCacheAsync& SortedSetCacheAsync() = 0;
    virtual Sets::ISetCacheAsync& SetCacheAsync() = 0;
    virtual Lists::IListCacheAsync& ListCacheAsync() = 0;
    virtual Runtime::Task<bool> InTransactionAsync(CacheAction action, CacheConditions when,
                                                   Collections::Object asyncState) = 0;
};

}  // namespace Brask::Commons::System::Caching
