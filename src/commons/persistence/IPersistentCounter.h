#pragma once
// The contracts of per-player counters kept by a service: signed 64-bit
// counts under text ids, per player, with conditional writes. The task form
// has the same operations (in its own order). `when` is the write condition
// of the cache contracts. No implementation exists in the client; how a
// store treats `initialValue` and `max`, and which results it fills, is the
// store's to say.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "commons/caching/Act.h"
#include "commons/data_access/IRepository.h"
#include "commons/persistence/PersistentCount.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess::Persistence::Counters {

class IPersistentCounter {
public:
    virtual ~IPersistentCounter() = default;
    virtual std::shared_ptr<PersistentCount> Increment(const std::string& counterId, Runtime::Guid playerId,
                                                       int64_t offset, int64_t initialValue, int64_t max,
                                                       Caching::Act when) = 0;
    virtual std::shared_ptr<PersistentCount> Set(const std::string& counterId, Runtime::Guid playerId, int64_t value,
                                                 Caching::Act when) = 0;
    virtual int64_t Get(const std::string& counterId, Runtime::Guid playerId) = 0;
    virtual bool Reset(const std::string& counterId, Runtime::Guid playerId) = 0;
    virtual std::vector<std::shared_ptr<PersistentCount>> GetAll(Runtime::Guid playerId,
                                                                 const std::string& counterIdStartsWith) = 0;
    virtual std::shared_ptr<PersistentCount> GetPersistentCount(const std::string& counterId,
                                                                Runtime::Guid playerId) = 0;
    virtual int64_t SumAll(Runtime::Guid playerId, const std::string& counterIdStartsWith) = 0;
};

class IPersistentCounterAsync {
public:
    virtual ~IPersistentCounterAsync() = default;
    virtual Runtime::Task<std::shared_ptr<PersistentCount>> IncrementAsync(std::string counterId,
                                                                           Runtime::Guid playerId, int64_t offset,
                                                                           int64_t initialValue, int64_t max,
                                                                           Caching::Act when) = 0;
    virtual Runtime::Task<std::shared_ptr<PersistentCount>> SetAsync(std::string counterId, Runtime::Guid playerId,
                                                                     int64_t value, Caching::Act when) = 0;
    virtual Runtime::Task<int64_t> GetAsync(std::string counterId, Runtime::Guid playerId) = 0;
    virtual Runtime::Task<bool> ResetAsync(std::string counterId, Runtime::Guid playerId) = 0;
    virtual Runtime::Task<std::shared_ptr<PersistentCount>> GetPersistentCountAsync(std::string counterId,
                                                                                    Runtime::Guid playerId) = 0;
    virtual Runtime::Task<std::vector<std::shared_ptr<PersistentCount>>> GetAllAsync(
        Runtime::Guid playerId, std::string counterIdStartsWith) = 0;
    virtual Runtime::Task<int64_t> SumAllAsync(Runtime::Guid playerId, std::string counterIdStartsWith) = 0;
};

// The record repository over the counters (text ids) and the counters
// themselves. The usings join the same-named operations of both sides.
class IPersistentCountRepository : public virtual IRepositoryAsync<PersistentCount, std::string>,
                                   public virtual IRangeRepositoryAsync<PersistentCount, std::string>,
                                   public virtual IPersistentCounter,
                                   public virtual IPersistentCounterAsync {
public:
    using IReadOnlyRepository<PersistentCount, std::string>::Get;
    using IPersistentCounter::Get;
    using IReadOnlyRepositoryAsync<PersistentCount, std::string>::GetAsync;
    using IPersistentCounterAsync::GetAsync;
};

}  // namespace Brask::Commons::System::DataAccess::Persistence::Counters
