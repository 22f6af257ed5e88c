#pragma once
// Repositories whose changes can be grouped in a transaction: a unit of work
// that is committed or rolled back as a whole. Disposing a transaction that
// was neither committed nor rolled back is the implementation's to define.

#include <memory>

#include "runtime/Guid.h"
#include "runtime/IDisposable.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess {

class IRepositoryTransaction : public virtual Runtime::IDisposable {
public:
    virtual void Commit() = 0;
    virtual void Rollback() = 0;
    virtual Runtime::Guid TransactionId() const = 0;
};

class IRepositoryTransactionAsync : public virtual IRepositoryTransaction {
public:
    virtual Runtime::Task<void> CommitAsync(Runtime::CancellationToken cancellationToken) = 0;
    virtual Runtime::Task<void> RollbackAsync(Runtime::CancellationToken cancellationToken) = 0;
    // The asynchronous form of Dispose.
    virtual Runtime::Task<void> DisposeAsync() = 0;
};

class ITransactionalRepository {
public:
    virtual ~ITransactionalRepository() = default;
    virtual std::shared_ptr<IRepositoryTransaction> BeginTransaction() = 0;
};

class ITransactionalRepositoryAsync : public virtual ITransactionalRepository {
public:
    virtual Runtime::Task<std::shared_ptr<IRepositoryTransactionAsync>> BeginTransactionAsync() = 0;
};

}  // namespace Brask::Commons::System::DataAccess
