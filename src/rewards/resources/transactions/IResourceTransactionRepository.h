#pragma once
// The contract that carries resource transactions out against the stored
// balances. Execute applies each transaction's Amount to the player resource
// of its PlayerId and ResourceId in the direction of its Type, fills
// PlayerResourceId and answers the executed transactions. A withdrawal the
// balance cannot cover comes back with Status NonSufficientResources under
// UnsuccessfulBehaviour::SetStatus and fails the call with
// NonSufficientResourcesException under ThrowException. The forms without a
// behaviour, rollbacks and deletion follow the implementation's own rules.

#include <string>
#include <vector>

#include "commons/data_access/ISearchableRepository.h"
#include "commons/data_access/ITransactionalRepository.h"
#include "commons/game/PlayerCriteria.h"
#include "runtime/tasks/Task.h"
#include "server/model/resources/ResourceTransaction.h"

namespace Brask::Game::Commons::Resources::Transactions {

using ResourceTransactionList = std::vector<ResourceTransaction>;

class IResourceTransactionRepository
    : public virtual ::Brask::Commons::System::DataAccess::ISearchableRepository<
          ResourceTransaction, ::Brask::Game::Commons::System::DataAccess::PlayerCriteria>,
      public virtual ::Brask::Commons::System::DataAccess::ITransactionalRepository,
      public virtual ::Brask::Commons::System::DataAccess::ITransactionalRepositoryAsync {
public:
    virtual ResourceTransaction Execute(ResourceTransaction transaction) = 0;
    virtual ResourceTransaction Execute(ResourceTransaction transaction, UnsuccessfulBehaviour behaviour) = 0;
    virtual ResourceTransactionList ExecuteRange(ResourceTransactionList transactions) = 0;
    virtual ResourceTransactionList ExecuteRange(ResourceTransactionList transactions,
                                                 UnsuccessfulBehaviour behaviour) = 0;
    virtual ResourceTransaction Rollback(ResourceTransaction transaction, std::string message) = 0;
    virtual ResourceTransactionList RollbackRange(ResourceTransactionList transactions, std::string message) = 0;
    virtual void DeleteRange(ResourceTransactionList transactions) = 0;

    virtual Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction) = 0;
    virtual Runtime::Task<ResourceTransaction> ExecuteAsync(ResourceTransaction transaction,
                                                            UnsuccessfulBehaviour behaviour) = 0;
    virtual Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions) = 0;
    virtual Runtime::Task<ResourceTransactionList> ExecuteRangeAsync(ResourceTransactionList transactions,
                                                                     UnsuccessfulBehaviour behaviour) = 0;
    virtual Runtime::Task<ResourceTransaction> RollbackAsync(ResourceTransaction transaction, std::string message) = 0;
    virtual Runtime::Task<ResourceTransactionList> RollbackRangeAsync(ResourceTransactionList transactions,
                                                                      std::string message) = 0;
    virtual Runtime::Task<void> DeleteRangeAsync(ResourceTransactionList transactions) = 0;
};

}  // namespace Brask::Game::Commons::Resources::Transactions
