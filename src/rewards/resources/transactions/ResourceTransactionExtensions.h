#pragma once
// Helpers on one transaction: its direction, and the in-process metadata
// dictionary (ResourceTransaction::MetadataDictionary), which takes the
// place of whatever metadata the transaction arrived with once a helper
// creates it.

#include <memory>

#include "commons/collections/TypeDictionary.h"
#include "server/model/resources/ResourceTransaction.h"

namespace Brask::Game::Commons::Resources::Transactions {

class ResourceTransactionExtensions {
public:
    static bool IsDeposit(const ResourceTransaction& transaction) {
        return transaction.Type == ResourceTransactionType::Deposit;
    }
    static bool IsWithdrawal(const ResourceTransaction& transaction) {
        return transaction.Type == ResourceTransactionType::Withdrawal;
    }
    // The directions that raise a balance.
    static bool IsDepositOrRollbackWithdrawal(const ResourceTransaction& transaction) {
        return transaction.Type == ResourceTransactionType::Deposit ||
               transaction.Type == ResourceTransactionType::RollbackWithdrawal;
    }

    // The transaction's dictionary; when it has none, a new empty one that
    // replaces the arrived metadata.
    static std::shared_ptr<::Brask::Commons::System::Collections::TypeDictionary> GetMetadataAsTypeDictionary(
        ResourceTransaction& transaction);

    // The dictionary's T, or null; never changes the transaction.
    template <class T>
    static std::shared_ptr<T> GetMetadata(const ResourceTransaction& transaction) {
        if (!transaction.MetadataDictionary) return nullptr;
        return transaction.MetadataDictionary->GetOrDefault<T>();
    }

    // The dictionary's T, added first as a new T when missing.
    template <class T>
    static std::shared_ptr<T> GetOrAddNewMetadata(ResourceTransaction& transaction) {
        const auto dictionary = GetMetadataAsTypeDictionary(transaction);
        if (!dictionary->Contains<T>()) dictionary->Add<T>(std::make_shared<T>());
        return dictionary->Get<T>();
    }
};

}  // namespace Brask::Game::Commons::Resources::Transactions
