/*
 * Carries out transactions through one repository and answers with player resources read from the
 * other. Each task form starts the repository's work and hands the running task to AttachAsync or
 * AttachRangeAsync, which await it before reading, since the record's id comes from the executed
 * transaction. A single result has its transaction attached before the task ends; for a range,
 * AttachWhileWalking does it later, while the caller walks the sequence. The blocking forms wait
 * for the matching task form.
 */
#include "rewards/resources/transactions/ResourceTransactionHandler.h"

#include <utility>

#include "commons/data_access/ReadOnlyRepositoryExtensions.h"
#include "commons/tasks/TaskHelper.h"

namespace Brask::Game::Commons::Resources::Transactions {

namespace {

using ::Brask::Commons::System::Threading::Tasks::TaskHelper;
using PlayerResources::PlayerResource;
using Element = PlayerResourceSequence::Element;

// Both parameters are taken by value because a generator's body runs after the call has returned.
// The copies live in the coroutine's frame, whereas references could outlast the sequence that
// started the walk.
Runtime::Generator<Element> AttachWhileWalking(std::vector<Element> resources,
                                               std::shared_ptr<const ResourceTransactionList> executed) {
    for (const Element& resource : resources) {
        std::vector<ResourceTransaction> own;
        // Scans the whole executed list for each resource. With transactions 1 on A, 2 on B and 3
        // on A, resource A gets 1 and 3 in that order and B gets 2. The transactions are copied,
        // not moved, because a later walk reads the same list again.
        for (const ResourceTransaction& transaction : *executed) {
            if (transaction.PlayerResourceId == resource->Id()) own.push_back(transaction);
        }
        // Replaces the list and does not append to it, so a second walk, or the same resource met
        // twice, ends with the same transactions. A resource the caller never reaches keeps what
        // it held before.
        resource->Transactions = std::move(own);
        co_yield resource;
    }
}

}  // namespace

ResourceTransactionHandler::ResourceTransactionHandler(
    std::shared_ptr<IResourceTransactionRepository> transactionRepository,
    std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository)
    : m_transactionRepository(std::move(transactionRepository)),
      m_playerResourceRepository(std::move(playerResourceRepository)) {}

// Static, with the repository passed as a shared pointer: the coroutine's frame keeps the
// repository alive while it waits, even if the handler is destroyed meanwhile.
Runtime::Task<ResourceTransactionHandler::PlayerResourcePtr> ResourceTransactionHandler::AttachAsync(
    std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository,
    Runtime::Task<ResourceTransaction> executing) {
    // A failed execution is raised here, so nothing is read back after it.
    ResourceTransaction executed = co_await executing;
    Runtime::Task<PlayerResourcePtr> reading = playerResourceRepository->GetAsync(executed.PlayerResourceId);
    PlayerResourcePtr resource = co_await reading;
    ::Brask::Commons::System::DataAccess::ReadOnlyRepositoryExtensions::VerifyFound(resource,
                                                                                    executed.PlayerResourceId);
    // Has to come last, since executed is moved from here and its PlayerResourceId is needed by
    // the read and the check above.
    resource->Transactions = std::vector<ResourceTransaction>{std::move(executed)};
    co_return resource;
}

Runtime::Task<PlayerResourceSequence> ResourceTransactionHandler::AttachRangeAsync(
    std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository,
    Runtime::Task<ResourceTransactionList> executing) {
    // One read-only list shared by the sequence and its walks, so a new walk does not copy the
    // transactions.
    auto executed = std::make_shared<const ResourceTransactionList>(co_await executing);
    std::vector<Runtime::Guid> ids;
    ids.reserve(executed->size());
    // One id per transaction, in execution order: transactions on A, B and A ask for A, B, A. An
    // empty list still leads to a read, with no ids.
    for (const ResourceTransaction& transaction : *executed) ids.push_back(transaction.PlayerResourceId);
    Runtime::Task<std::vector<Element>> reading = playerResourceRepository->GetRangeAsync(std::move(ids));
    std::vector<Element> resources = co_await reading;
    // Each walk gets its own copy of the vector, but the copy holds the same shared pointers.
    // Walking again therefore sets Transactions on the same records and does not read the balances
    // anew.
    co_return PlayerResourceSequence(
        [resources = std::move(resources), executed] { return AttachWhileWalking(resources, executed); });
}

Runtime::Task<ResourceTransactionHandler::PlayerResourcePtr> ResourceTransactionHandler::ExecuteAsync(
    ResourceTransaction transaction) {
    // Not a coroutine itself: the repository's call is made while the arguments are evaluated, so
    // an exception it throws directly leaves this method at once and not through the returned
    // task.
    return AttachAsync(m_playerResourceRepository, m_transactionRepository->ExecuteAsync(std::move(transaction)));
}

Runtime::Task<ResourceTransactionHandler::PlayerResourcePtr> ResourceTransactionHandler::ExecuteAsync(
    ResourceTransaction transaction, UnsuccessfulBehaviour behaviour) {
    // Under SetStatus a withdrawal the balance cannot cover comes back as a result and not as a
    // failure, so its resource is read back too and the caller has to look at the attached
    // transaction's Status.
    return AttachAsync(m_playerResourceRepository,
                       m_transactionRepository->ExecuteAsync(std::move(transaction), behaviour));
}

Runtime::Task<PlayerResourceSequence> ResourceTransactionHandler::ExecuteRangeAsync(
    ResourceTransactionList transactions) {
    return AttachRangeAsync(m_playerResourceRepository,
                            m_transactionRepository->ExecuteRangeAsync(std::move(transactions)));
}

Runtime::Task<PlayerResourceSequence> ResourceTransactionHandler::ExecuteRangeAsync(
    ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour) {
    return AttachRangeAsync(m_playerResourceRepository,
                            m_transactionRepository->ExecuteRangeAsync(std::move(transactions), behaviour));
}

Runtime::Task<ResourceTransactionHandler::PlayerResourcePtr> ResourceTransactionHandler::RollbackAsync(
    ResourceTransaction transaction, std::string message) {
    // What gets attached is the transaction the repository answers for the rollback, not the one
    // passed in.
    return AttachAsync(m_playerResourceRepository,
                       m_transactionRepository->RollbackAsync(std::move(transaction), std::move(message)));
}

Runtime::Task<PlayerResourceSequence> ResourceTransactionHandler::RollbackRangeAsync(
    ResourceTransactionList transactions, std::string message) {
    return AttachRangeAsync(m_playerResourceRepository,
                            m_transactionRepository->RollbackRangeAsync(std::move(transactions), std::move(message)));
}

ResourceTransactionHandler::PlayerResourcePtr ResourceTransactionHandler::Execute(ResourceTransaction transaction) {
    // Capturing this is enough because the calling thread stays inside Sync until the task has
    // ended. The transaction is captured by copy and copied again into the call.
    return TaskHelper::Sync([this, transaction] { return ExecuteAsync(transaction); });
}

ResourceTransactionHandler::PlayerResourcePtr ResourceTransactionHandler::Execute(ResourceTransaction transaction,
                                                                                  UnsuccessfulBehaviour behaviour) {
    return TaskHelper::Sync([this, transaction, behaviour] { return ExecuteAsync(transaction, behaviour); });
}

PlayerResourceSequence ResourceTransactionHandler::ExecuteRange(ResourceTransactionList transactions) {
    // Sync covers the execution and the read only. The transactions are attached afterwards, on
    // whichever thread walks the returned sequence.
    return TaskHelper::Sync([this, transactions] { return ExecuteRangeAsync(transactions); });
}

PlayerResourceSequence ResourceTransactionHandler::ExecuteRange(ResourceTransactionList transactions,
                                                                UnsuccessfulBehaviour behaviour) {
    return TaskHelper::Sync([this, transactions, behaviour] { return ExecuteRangeAsync(transactions, behaviour); });
}

ResourceTransactionHandler::PlayerResourcePtr ResourceTransactionHandler::Rollback(ResourceTransaction transaction,
                                                                                   std::string message) {
    return TaskHelper::Sync([this, transaction, message] { return RollbackAsync(transaction, message); });
}

PlayerResourceSequence ResourceTransactionHandler::RollbackRange(ResourceTransactionList transactions,
                                                                 std::string message) {
    return TaskHelper::Sync([this, transactions, message] { return RollbackRangeAsync(transactions, message); });
}

Runtime::Task<std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransactionAsync>>
ResourceTransactionHandler::BeginTransactionAsync() {
    // Only the transaction repository is asked; this class does not tell the player-resource
    // repository about the unit of work.
    return m_transactionRepository->BeginTransactionAsync();
}

std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransactionAsync>
ResourceTransactionHandler::BeginTransaction() {
    return TaskHelper::Sync([this] { return BeginTransactionAsync(); });
}

}  // namespace Brask::Game::Commons::Resources::Transactions
