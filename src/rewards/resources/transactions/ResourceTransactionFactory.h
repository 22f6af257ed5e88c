#pragma once
// Makes the withdrawal transactions of the resource services.

#include "runtime/Guid.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/resources/ResourceTransaction.h"

namespace Brask::Game::Commons::Resources::Transactions {

class ResourceTransactionFactory {
public:
    virtual ~ResourceTransactionFactory() = default;

    // A new withdrawal of the quantity's amount of its resource for the
    // player, with the given TransactionTypeId; every other field as new.
    virtual ResourceTransaction Withdraw(const ResourceQuantity& resourceQuantity, Runtime::Guid playerId,
                                         Runtime::Guid typeId) const {
        ResourceTransaction transaction;
        transaction.Amount = resourceQuantity.Quantity;
        transaction.ResourceId = resourceQuantity.ResourceId;
        transaction.PlayerId = playerId;
        transaction.TransactionTypeId = typeId;
        transaction.Type = ResourceTransactionType::Withdrawal;
        return transaction;
    }
};

}  // namespace Brask::Game::Commons::Resources::Transactions
