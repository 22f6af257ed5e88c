#pragma once
// The read contracts of repositories: one record by id, records by a list of
// ids, all records; each in a blocking form and a task-returning "Async"
// form. Records are shared (std::shared_ptr); "nothing" is a null pointer;
// sequences are lists the repository hands over whole.
//
// The identifier type defaults to a GUID, so IReadOnlyRepository<TEntity> is
// the GUID-keyed form, and so on; IReadOnlyRangeRepositoryAsync1<TEntity> is
// the GUID form of the asynchronous range reader. Contracts of one family are
// virtual bases of each other, so an implementation of several meets each
// once.
//
// A record type must derive from IIdItem<TId>; that is checked where an
// implementation is made, so that headers can name these contracts over
// records that are only declared.

#include <memory>
#include <type_traits>
#include <vector>

#include "commons/data_access/IRepositoryItem.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess {

template <class TEntity, class TId = Runtime::Guid>
class IReadOnlyRepository {
public:
    virtual ~IReadOnlyRepository() = default;
    // The record, or null when there is none with that id.
    virtual std::shared_ptr<TEntity> Get(const TId& id) = 0;

protected:
    IReadOnlyRepository() {
        static_assert(std::is_base_of_v<IIdItem<TId>, TEntity>, "a repository's record derives from IIdItem<TId>");
    }
};

template <class TEntity, class TId = Runtime::Guid>
class IReadOnlyRepositoryAsync : public virtual IReadOnlyRepository<TEntity, TId> {
public:
    virtual Runtime::Task<std::shared_ptr<TEntity>> GetAsync(TId id) = 0;
};

template <class TEntity, class TId = Runtime::Guid>
class IReadOnlyRangeRepository {
public:
    virtual ~IReadOnlyRangeRepository() = default;
    virtual std::vector<std::shared_ptr<TEntity>> GetRange(const std::vector<TId>& ids) = 0;

protected:
    IReadOnlyRangeRepository() {
        static_assert(std::is_base_of_v<IIdItem<TId>, TEntity>, "a repository's record derives from IIdItem<TId>");
    }
};

template <class TEntity, class TId = Runtime::Guid>
class IReadOnlyRangeRepositoryAsync : public virtual IReadOnlyRangeRepository<TEntity, TId> {
public:
    virtual Runtime::Task<std::vector<std::shared_ptr<TEntity>>> GetRangeAsync(std::vector<TId> ids) = 0;
};

template <class TEntity>
using IReadOnlyRangeRepositoryAsync1 = IReadOnlyRangeRepositoryAsync<TEntity, Runtime::Guid>;

template <class TItem>
class IReadAllRepository {
public:
    virtual ~IReadAllRepository() = default;
    virtual std::vector<std::shared_ptr<TItem>> GetAll() = 0;
};

// Not an extension of IReadAllRepository: a repository may offer either.
template <class TItem>
class IReadAllRepositoryAsync {
public:
    virtual ~IReadAllRepositoryAsync() = default;
    virtual Runtime::Task<std::vector<std::shared_ptr<TItem>>> GetAllAsync(
        Runtime::CancellationToken cancellationToken) = 0;
};

}  // namespace Brask::Commons::System::DataAccess
