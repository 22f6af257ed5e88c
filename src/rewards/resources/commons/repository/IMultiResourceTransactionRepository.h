#pragma once
// A transaction repository that runs an action together with the
// transactions it executes: the action (an asynchronous callback without
// arguments) runs once per call, with the execution; whether before or after
// the balance change, and whether its failure undoes that change, is the
// implementation's. UnsuccessfulBehaviour is honoured as by the plain
// repository.

#include <functional>

#include "rewards/resources/transactions/IResourceTransactionRepository.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Resources::Commons::Repository {

using TransactionAction = std::function<Runtime::Task<void>()>;

class IMultiResourceTransactionRepository
    : public virtual ::Brask::Game::Commons::Resources::Transactions::IResourceTransactionRepository {
public:
    using ResourceTransaction = ::Brask::Game::Commons::Resources::Transactions::ResourceTransaction;
    using ResourceTransactionList = ::Brask::Game::Commons::Resources::Transactions::ResourceTransactionList;
    using UnsuccessfulBehaviour = ::Brask::Game::Commons::Resources::Transactions::UnsuccessfulBehaviour;

    using IResourceTransactionRepository::Execute;
    using IResourceTransactionRepository::ExecuteAsync;
    using IResourceTransactionRepository::ExecuteRange;
    using IResourceTransactionRepository::ExecuteRangeAsync;

    virtual ResourceTransaction Execute(ResourceTransaction transaction, TransactionAction action) = 0;
    virtual ResourceTransaction Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour,
                                        TransactionAction action) = 0;
    virtual ResourceTransactionList ExecuteRange(ResourceTransactionList transactions, TransactionAction action) = 0;
    virtual ResourceTransactionList ExecuteRange(ResourceTransactionList transactions, UnsuccessfulBehaviour behaviour,
                                                 TransactionAction action) = 0;
    virtual Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction,
                                                            TransactionAction action) = 0;
    virtual Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction,
                                                            UnsuccessfulBehaviour behaviour,
                                                            TransactionAction action) = 0;
    virtual Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                     TransactionAction action) = 0;
    virtual Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                     UnsuccessfulBehaviour behaviour,
                                                                     TransactionAction action) = 0;
};

}  // namespace Brask::Tezra::Resources::Commons::Repository
