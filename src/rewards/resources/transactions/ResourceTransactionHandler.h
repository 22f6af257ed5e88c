#pragma once
// The service through which the system changes balances: it hands
// transactions to the transaction repository, reads the affected player
// resources back and attaches to each the executed transactions that
// touched it, so that a caller gets the new balances with the transactions
// that produced them.
//
// The blocking forms run their task form through its virtual slot (so an
// override is honoured) on the worker pool and block the calling thread
// until it ends (TaskHelper::Sync); a failure of one inner error is raised as
// that error. Failures of either repository reach the caller unchanged.
//
// Threads: no state of its own beyond the two repositories. The records it
// answers are the player-resource repository's; it changes them only by
// setting Transactions (for ranges, while the caller walks the result).

#include <memory>
#include <string>
#include <vector>

#include "commons/data_access/ITransactionalRepository.h"
#include "rewards/resources/player_resources/IPlayerResourceRepository.h"
#include "rewards/resources/transactions/IResourceTransactionRepository.h"
#include "rewards/resources/transactions/PlayerResourceSequence.h"
#include "runtime/tasks/Task.h"

namespace Brask::Game::Commons::Resources::Transactions {

class ResourceTransactionHandler {
public:
    using PlayerResourcePtr = std::shared_ptr<PlayerResources::PlayerResource>;

    ResourceTransactionHandler(std::shared_ptr<IResourceTransactionRepository> transactionRepository,
                               std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository);
    virtual ~ResourceTransactionHandler() = default;

    // The player resource the executed transaction acted on, carrying that
    // transaction alone.
    virtual Runtime::Task<PlayerResourcePtr> ExecuteAsync(ResourceTransaction transaction);
    virtual Runtime::Task<PlayerResourcePtr> ExecuteAsync(ResourceTransaction transaction,
                                                          UnsuccessfulBehaviour behaviour);
    // The player resources the executed transactions acted on, in the
    // repository's order, each carrying the executed transactions naming it.
    virtual Runtime::Task<PlayerResourceSequence> ExecuteRangeAsync(ResourceTransactionList transactions);
    virtual Runtime::Task<PlayerResourceSequence> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                    UnsuccessfulBehaviour behaviour);
    virtual Runtime::Task<PlayerResourcePtr> RollbackAsync(ResourceTransaction transaction, std::string message);
    virtual Runtime::Task<PlayerResourceSequence> RollbackRangeAsync(ResourceTransactionList transactions,
                                                                     std::string message);

    virtual PlayerResourcePtr Execute(ResourceTransaction transaction);
    virtual PlayerResourcePtr Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour);
    virtual PlayerResourceSequence ExecuteRange(ResourceTransactionList transactions);
    virtual PlayerResourceSequence ExecuteRange(ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour);
    virtual PlayerResourcePtr Rollback(ResourceTransaction transaction, std::string message);
    virtual PlayerResourceSequence RollbackRange(ResourceTransactionList transactions, std::string message);

    // The transaction repository's unit of work.
    virtual Runtime::Task<std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransactionAsync>>
    BeginTransactionAsync();
    virtual std::shared_ptr<::Brask::Commons::System::DataAccess::IRepositoryTransactionAsync> BeginTransaction();

protected:
    // Reads back the player resource of the executed transaction and gives it
    // that transaction. A missing record raises ItemNotFoundException.
    static Runtime::Task<PlayerResourcePtr> AttachAsync(
        std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository,
        Runtime::Task<ResourceTransaction> executing);
    // Reads back the player resources of the executed transactions (each id
    // once per transaction, duplicates kept) and answers them as a sequence
    // that attaches the transactions on every walk.
    static Runtime::Task<PlayerResourceSequence> AttachRangeAsync(
        std::shared_ptr<PlayerResources::IPlayerResourceRepository> playerResourceRepository,
        Runtime::Task<ResourceTransactionList> executing);

private:
    std::shared_ptr<IResourceTransactionRepository> m_transactionRepository;
    std::shared_ptr<PlayerResources::IPlayerResourceRepository> m_playerResourceRepository;
};

}  // namespace Brask::Game::Commons::Resources::Transactions
