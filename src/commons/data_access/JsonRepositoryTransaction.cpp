#include "commons/data_access/JsonRepositoryTransaction.h"

#include <utility>

#include "commons/system/GuidProvider.h"
#include "commons/tasks/TaskHelper.h"

namespace Brask::Commons::System::DataAccess::Json {

JsonRepositoryTransaction::JsonRepositoryTransaction(CommitAction commitAction, RollbackAction rollbackAction)
    : m_commitAction(std::move(commitAction)),
      m_rollbackAction(std::move(rollbackAction)),
      m_transactionId(GuidProvider::NewGuid()) {}

Runtime::Task<void> JsonRepositoryTransaction::CommitAsync(Runtime::CancellationToken cancellationToken) {
    Runtime::Task<void> committing = m_commitAction(std::move(cancellationToken));
    co_await committing;
    m_isCommitted = true;
}

Runtime::Task<void> JsonRepositoryTransaction::RollbackAsync(Runtime::CancellationToken) {
    Rollback();
    return Runtime::CompletedTask();
}

void JsonRepositoryTransaction::Commit() {
    Threading::Tasks::TaskHelper::Sync([this] { return CommitAsync(Runtime::CancellationToken::None()); });
}

void JsonRepositoryTransaction::Rollback() { m_rollbackAction(); }

void JsonRepositoryTransaction::Dispose() { Dispose(true); }

void JsonRepositoryTransaction::Dispose(bool disposing) {
    if (m_isDisposed) return;
    if (disposing && !m_isCommitted) m_rollbackAction();
    m_isDisposed = true;
}

Runtime::Task<void> JsonRepositoryTransaction::DisposeAsync() {
    Runtime::Task<void> core = DisposeAsyncCore();
    co_await core;
    Dispose();
}

Runtime::Task<void> JsonRepositoryTransaction::DisposeAsyncCore() { return Runtime::CompletedTask(); }

}  // namespace Brask::Commons::System::DataAccess::Json
