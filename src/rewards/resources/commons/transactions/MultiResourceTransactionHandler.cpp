/*
 * Joins the multi-resource transaction repository, which receives the transactions and the action,
 * with the player resource repository, which is attached to what comes back. The asynchronous
 * overloads do this work: each starts from the transaction repository's call and hands its result
 * to AttachAsync or AttachRangeAsync. The blocking overloads add no logic and run the asynchronous
 * overload of the same shape through TaskHelper::Sync, so both families give the same outcome.
 */
#include "rewards/resources/commons/transactions/MultiResourceTransactionHandler.h"

#include <utility>

#include "commons/tasks/TaskHelper.h"

namespace Brask::Tezra::Resources::Commons::Transactions {

using ::Brask::Commons::System::Threading::Tasks::TaskHelper;
using PlayerResourcePtr = MultiResourceTransactionHandler::PlayerResourcePtr;
using PlayerResourceSequence = MultiResourceTransactionHandler::PlayerResourceSequence;

// The base class is initialised before the fields, so it gets copies of both pointers and only the
// fields take them by move. Moving them into the base call would leave both fields null. The
// transaction repository is kept here under its multi-resource type because the overloads below
// call its forms that take an action.
MultiResourceTransactionHandler::MultiResourceTransactionHandler(
    std::shared_ptr<Repository::IMultiResourceTransactionRepository> transactionRepository,
    std::shared_ptr<::Brask::Game::Commons::Resources::PlayerResources::IPlayerResourceRepository>
        playerResourceRepository)
    : ResourceTransactionHandler(transactionRepository, playerResourceRepository),
      _transactionRepository(std::move(transactionRepository)),
      _playerResourceRepository(std::move(playerResourceRepository)) {}

Runtime::Task<PlayerResourcePtr> MultiResourceTransactionHandler::ExecuteAsync(ResourceTransaction transaction,
                                                                               TransactionAction action) {
    // The parameters are this call's own copies, so they can be moved on to the repository;
    // neither may be read after this statement.
    return AttachAsync(_playerResourceRepository,
                       _transactionRepository->ExecuteAsync(std::move(transaction), std::move(action)));
}

Runtime::Task<PlayerResourcePtr> MultiResourceTransactionHandler::ExecuteAsync(ResourceTransaction transaction,
                                                                               UnsuccessfulBehaviour behaviour,
                                                                               TransactionAction action) {
    return AttachAsync(_playerResourceRepository,
                       _transactionRepository->ExecuteAsync(std::move(transaction), behaviour, std::move(action)));
}

Runtime::Task<PlayerResourceSequence> MultiResourceTransactionHandler::ExecuteRangeAsync(
    ResourceTransactionList transactions, TransactionAction action) {
    return AttachRangeAsync(_playerResourceRepository,
                            _transactionRepository->ExecuteRangeAsync(std::move(transactions), std::move(action)));
}

Runtime::Task<PlayerResourceSequence> MultiResourceTransactionHandler::ExecuteRangeAsync(
    ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour, TransactionAction action) {
    // The behaviour goes to the repository untouched; nothing here branches on it.
    return AttachRangeAsync(_playerResourceRepository, _transactionRepository->ExecuteRangeAsync(
                                                           std::move(transactions), behaviour, std::move(action)));
}

// The lambda captures copies, and since it is not mutable they stay const, so the asynchronous
// call copies them again instead of consuming them. That call is virtual: a subclass that
// overrides the asynchronous overload changes this one too.
PlayerResourcePtr MultiResourceTransactionHandler::Execute(ResourceTransaction transaction, TransactionAction action) {
    return TaskHelper::Sync([this, transaction, action] { return ExecuteAsync(transaction, action); });
}

PlayerResourcePtr MultiResourceTransactionHandler::Execute(ResourceTransaction transaction,
                                                           UnsuccessfulBehaviour behaviour, TransactionAction action) {
    return TaskHelper::Sync(
        [this, transaction, behaviour, action] { return ExecuteAsync(transaction, behaviour, action); });
}

PlayerResourceSequence MultiResourceTransactionHandler::ExecuteRange(ResourceTransactionList transactions,
                                                                     TransactionAction action) {
    return TaskHelper::Sync([this, transactions, action] { return ExecuteRangeAsync(transactions, action); });
}

PlayerResourceSequence MultiResourceTransactionHandler::ExecuteRange(ResourceTransactionList transactions,
                                                                     UnsuccessfulBehaviour behaviour,
                                                                     TransactionAction action) {
    // The captured this is a plain pointer, so the handler must stay alive until the call returns.
    return TaskHelper::Sync(
        [this, transactions, behaviour, action] { return ExecuteRangeAsync(transactions, behaviour, action); });
}

}  // namespace Brask::Tezra::Resources::Commons::Transactions
