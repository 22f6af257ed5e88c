#pragma once
// The transaction handler whose executions can carry an action that the
// multi-resource repository runs together with the transactions. Everything
// of the plain handler (execution without an action, rollbacks, units of
// work) stays and acts through the same two repositories. The action goes to
// the repository unchanged, once per call; the handler never runs it, and
// catches, retries and compensates nothing.

#include <memory>

#include "rewards/resources/commons/repository/IMultiResourceTransactionRepository.h"
#include "rewards/resources/transactions/ResourceTransactionHandler.h"

namespace Brask::Tezra::Resources::Commons::Transactions {

class MultiResourceTransactionHandler
    : public ::Brask::Game::Commons::Resources::Transactions::ResourceTransactionHandler {
public:
    using ResourceTransaction = ::Brask::Game::Commons::Resources::Transactions::ResourceTransaction;
    using ResourceTransactionList = ::Brask::Game::Commons::Resources::Transactions::ResourceTransactionList;
    using UnsuccessfulBehaviour = ::Brask::Game::Commons::Resources::Transactions::UnsuccessfulBehaviour;
    using PlayerResourceSequence = ::Brask::Game::Commons::Resources::Transactions::PlayerResourceSequence;
    using TransactionAction = Repository::TransactionAction;

    MultiResourceTransactionHandler(
        std::shared_ptr<Repository::IMultiResourceTransactionRepository> transactionRepository,
        std::shared_ptr<::Brask::Game::Commons::Resources::PlayerResources::IPlayerResourceRepository>
            playerResourceRepository);

    using ResourceTransactionHandler::Execute;
    using ResourceTransactionHandler::ExecuteAsync;
    using ResourceTransactionHandler::ExecuteRange;
    using ResourceTransactionHandler::ExecuteRangeAsync;

    virtual Runtime::Task<PlayerResourcePtr> ExecuteAsync(ResourceTransaction transaction, TransactionAction action);
    virtual Runtime::Task<PlayerResourcePtr> ExecuteAsync(ResourceTransaction transaction,
                                                          UnsuccessfulBehaviour behaviour, TransactionAction action);
    virtual Runtime::Task<PlayerResourceSequence> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                    TransactionAction action);
    virtual Runtime::Task<PlayerResourceSequence> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                    UnsuccessfulBehaviour behaviour,
                                                                    TransactionAction action);
    virtual PlayerResourcePtr Execute(ResourceTransaction transaction, TransactionAction action);
    virtual PlayerResourcePtr Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour,
                                      TransactionAction action);
    virtual PlayerResourceSequence ExecuteRange(ResourceTransactionList transactions, TransactionAction action);
    virtual PlayerResourceSequence ExecuteRange(ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour,
                                                TransactionAction action);

private:
    std::shared_ptr<Repository::IMultiResourceTransactionRepository> _transactionRepository;
    std::shared_ptr<::Brask::Game::Commons::Resources::PlayerResources::IPlayerResourceRepository>
        _playerResourceRepository;
};

}  // namespace Brask::Tezra::Resources::Commons::Transactions
