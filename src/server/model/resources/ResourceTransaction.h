#pragma once
// One deposit, withdrawal or rollback of an amount of one resource for one
// player. A new transaction is a Processing withdrawal of 0 with every GUID
// (its own Id included) empty and every reference absent; its creator sets
// what it needs, and the transaction repository records the outcome.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "commons/collections/TypeDictionary.h"
#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"

namespace Brask::Game::Commons::Resources::Transactions {

enum class ResourceTransactionStatus : int32_t { Processing = 0, Succeeded = 1, NonSufficientResources = 2 };
TEZRA_ENUM(ResourceTransactionStatus, Processing, Succeeded, NonSufficientResources)

// Deposits and rollbacks of withdrawals raise a balance; withdrawals and
// rollbacks of deposits lower it.
enum class ResourceTransactionType : int32_t {
    Withdrawal = 0,
    Deposit = 1,
    RollbackWithdrawal = 2,
    RollbackDeposit = 3
};
TEZRA_ENUM(ResourceTransactionType, Withdrawal, Deposit, RollbackWithdrawal, RollbackDeposit)

// What the transaction repository does with a withdrawal the balance cannot
// cover: record NonSufficientResources on it, or fail the call.
enum class UnsuccessfulBehaviour : int32_t { SetStatus = 0, ThrowException = 1 };
TEZRA_ENUM(UnsuccessfulBehaviour, SetStatus, ThrowException)

class ResourceTransaction : public ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid> {
public:
    Runtime::Guid PlayerId;
    std::string ResourceId;
    // Id of the player resource the transaction acts on; an executed
    // transaction always carries it.
    Runtime::Guid PlayerResourceId;
    // What the transaction is for ("InitialTransaction" for a starting balance).
    std::optional<std::string> TransactionItemId;
    // The business operation that created the transaction.
    Runtime::Guid TransactionTypeId;
    ResourceTransactionStatus Status = ResourceTransactionStatus::Processing;
    ResourceTransactionType Type = ResourceTransactionType::Withdrawal;
    // Always the size of the move; the direction comes from Type.
    int64_t Amount = 0;
    int64_t Balance = 0;
    // Free text; a rollback passes its message along.
    std::optional<std::string> Message;
    std::optional<bool> NoLog;
    // Extension data of any shape, kept as it travels and written back
    // unchanged; null when absent.
    Runtime::Json::JsonValue Metadata;
    // In-process metadata: a value per type, which the transaction helpers
    // put in place of Metadata (clearing it). Never written to or read from
    // JSON, so a transaction that carries it travels without metadata.
    std::shared_ptr<::Brask::Commons::System::Collections::TypeDictionary> MetadataDictionary;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        RepositoryItemBase<Runtime::Guid>::JsonFields(v, s);
        v("PlayerId", s.PlayerId);
        v("ResourceId", s.ResourceId);
        v("PlayerResourceId", s.PlayerResourceId);
        v("TransactionItemId", s.TransactionItemId);
        v("TransactionTypeId", s.TransactionTypeId);
        v("Status", s.Status);
        v("Type", s.Type);
        v("Amount", s.Amount);
        v("Balance", s.Balance);
        v("Message", s.Message);
        v("NoLog", s.NoLog);
        v("Metadata", s.Metadata);
    }
};
TEZRA_JSON_RECORD(ResourceTransaction);

}  // namespace Brask::Game::Commons::Resources::Transactions
