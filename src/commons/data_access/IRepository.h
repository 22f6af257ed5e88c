#pragma once
// The write contracts of repositories: create, update and delete one record
// or a list of them, in blocking and task-returning forms. As with the read
// contracts (IReadOnlyRepository.h) records are shared, sequences are whole
// lists, the identifier type defaults to a GUID and contracts of one family
// are virtual bases of each other. A record type must derive from
// IRepositoryItem<TId>, checked where an implementation is made.

#include <memory>
#include <type_traits>
#include <vector>

#include "commons/data_access/IReadOnlyRepository.h"
#include "commons/data_access/IRepositoryItem.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess {

template <class TEntity, class TId = Runtime::Guid>
class IRepository : public virtual IReadOnlyRepository<TEntity, TId> {
public:
    // Each answers the record as stored.
    virtual std::shared_ptr<TEntity> Create(std::shared_ptr<TEntity> item) = 0;
    virtual std::shared_ptr<TEntity> Update(std::shared_ptr<TEntity> item) = 0;
    virtual void Delete(const TId& id) = 0;
    virtual void Delete(std::shared_ptr<TEntity> item) = 0;

protected:
    IRepository() {
        static_assert(std::is_base_of_v<IRepositoryItem<TId>, TEntity>,
                      "a writable repository's record derives from IRepositoryItem<TId>");
    }
};

template <class TEntity, class TId = Runtime::Guid>
class IRepositoryAsync : public virtual IRepository<TEntity, TId>,
                         public virtual IReadOnlyRepository<TEntity, TId>,
                         public virtual IReadOnlyRepositoryAsync<TEntity, TId> {
public:
    virtual Runtime::Task<std::shared_ptr<TEntity>> CreateAsync(std::shared_ptr<TEntity> item) = 0;
    virtual Runtime::Task<std::shared_ptr<TEntity>> UpdateAsync(std::shared_ptr<TEntity> item) = 0;
    virtual Runtime::Task<void> DeleteAsync(TId id) = 0;
    virtual Runtime::Task<void> DeleteAsync(std::shared_ptr<TEntity> item) = 0;
};

template <class TEntity, class TId = Runtime::Guid>
class IRangeRepository : public virtual IReadOnlyRangeRepository<TEntity, TId> {
public:
    // Each answers the records as stored.
    virtual std::vector<std::shared_ptr<TEntity>> CreateRange(std::vector<std::shared_ptr<TEntity>> items) = 0;
    virtual std::vector<std::shared_ptr<TEntity>> UpdateRange(std::vector<std::shared_ptr<TEntity>> items) = 0;
    virtual void DeleteRange(const std::vector<TId>& ids) = 0;
    virtual void DeleteRange(const std::vector<std::shared_ptr<TEntity>>& items) = 0;

protected:
    IRangeRepository() {
        static_assert(std::is_base_of_v<IRepositoryItem<TId>, TEntity>,
                      "a writable repository's record derives from IRepositoryItem<TId>");
    }
};

template <class TEntity, class TId = Runtime::Guid>
class IRangeRepositoryAsync : public virtual IRangeRepository<TEntity, TId>,
                              public virtual IReadOnlyRangeRepository<TEntity, TId>,
                              public virtual IReadOnlyRangeRepositoryAsync<TEntity, TId> {
public:
    virtual Runtime::Task<std::vector<std::shared_ptr<TEntity>>> CreateRangeAsync(
        std::vector<std::shared_ptr<TEntity>> items) = 0;
    virtual Runtime::Task<std::vector<std::shared_ptr<TEntity>>> UpdateRangeAsync(
        std::vector<std::shared_ptr<TEntity>> items) = 0;
    virtual Runtime::Task<void> DeleteRangeAsync(std::vector<TId> ids) = 0;
    virtual Runtime::Task<void> DeleteRangeAsync(std::vector<std::shared_ptr<TEntity>> items) = 0;
};

}  // namespace Brask::Commons::System::DataAccess
