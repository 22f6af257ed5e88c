/*
 * Gives a transaction its metadata dictionary on first demand; later calls answer the same shared
 * object, so entries added through one pointer are seen through the others.
 */
#include "rewards/resources/transactions/ResourceTransactionExtensions.h"

namespace Brask::Game::Commons::Resources::Transactions {

std::shared_ptr<::Brask::Commons::System::Collections::TypeDictionary>
ResourceTransactionExtensions::GetMetadataAsTypeDictionary(ResourceTransaction& transaction) {
    if (!transaction.MetadataDictionary) {
        // Dropped together with creating the dictionary, so the transaction does not hold two sets
        // of metadata.
        transaction.Metadata.Reset();
        transaction.MetadataDictionary = std::make_shared<::Brask::Commons::System::Collections::TypeDictionary>();
    }
    return transaction.MetadataDictionary;
}

}  // namespace Brask::Game::Commons::Resources::Transactions
