#pragma once
// The transaction a JSON file repository hands out. While it is open the
// repository's writes stay in memory (every reader already sees them); the
// commit writes the whole list once, the rollback drops the staged changes.
// It isolates nothing: it defers and batches the file write.
//
// States: open; committed (a successful commit); disposed, committed or
// not. Disposing an open transaction rolls it back; disposing again does
// nothing. Rollback leaves the transaction open. Committing again runs the
// commit action again.
//
// The repository gives the two actions. They act only while this is still
// the repository's current transaction: once a newer one has begun, a
// rollback or dispose of this one leaves the newer one's staged changes
// alone, and a commit of this one writes nothing.
//
// Threads: the flags may be read from any thread; one caller drives a
// transaction at a time. Ownership: the caller holds the transaction; the
// repository holds it too until it ends.

#include <atomic>
#include <functional>

#include "commons/data_access/ITransactionalRepository.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Commons::System::DataAccess::Json {

class JsonRepositoryTransaction : public virtual IRepositoryTransactionAsync {
public:
    using CommitAction = std::function<Runtime::Task<void>(Runtime::CancellationToken)>;
    using RollbackAction = std::function<void()>;

    // The id comes from the GUID provider.
    JsonRepositoryTransaction(CommitAction commitAction, RollbackAction rollbackAction);

    bool IsCommitted() const noexcept { return m_isCommitted; }
    bool IsDisposed() const noexcept { return m_isDisposed; }

    // Marks the transaction committed once the commit action has succeeded;
    // its failure propagates and leaves it open.
    Runtime::Task<void> CommitAsync(Runtime::CancellationToken cancellationToken) override;
    // Completed at once; the token is not used.
    Runtime::Task<void> RollbackAsync(Runtime::CancellationToken cancellationToken) override;
    // CommitAsync, blocking on the worker pool.
    void Commit() override;
    void Rollback() override;
    Runtime::Guid TransactionId() const override { return m_transactionId; }
    void Dispose() override;
    Runtime::Task<void> DisposeAsync() override;

protected:
    virtual void Dispose(bool disposing);
    // Nothing to release asynchronously.
    virtual Runtime::Task<void> DisposeAsyncCore();

private:
    std::atomic<bool> m_isCommitted{false};
    std::atomic<bool> m_isDisposed{false};
    CommitAction m_commitAction;
    RollbackAction m_rollbackAction;
    Runtime::Guid m_transactionId;
};

}  // namespace Brask::Commons::System::DataAccess::Json
