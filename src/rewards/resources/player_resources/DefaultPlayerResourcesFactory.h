#pragma once
// Gives a newly created player the starting balances of the configuration
// (PlayerResourceConfig::DefaultResources), as deposits of the transaction
// type StartingBalanceTransactionType with the item "InitialTransaction".
// Only a Created profile notification deposits; Creating does nothing.
//
// Threads: no state of its own; failures of the repository reach the caller.

#include <memory>
#include <vector>

#include "backend/profiles/PlayerProfile.h"
#include "commons/blueprints/IConfigHandler.h"
#include "commons/notifications/NotificationSubscriberBase.h"
#include "rewards/resources/transactions/IResourceTransactionRepository.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

class DefaultPlayerResourcesFactory : public ::Brask::Commons::System::Notifications::NotificationSubscriberBase<
                                          ::Brask::Tezra::Backend::Profiles::PlayerProfileNotification> {
public:
    static const Runtime::Guid StartingBalanceTransactionType;

    DefaultPlayerResourcesFactory(
        std::shared_ptr<Transactions::IResourceTransactionRepository> transactionRepository,
        std::shared_ptr<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler> configHandler);

    using NotificationSubscriberBase::ObserveAsync;
    // Deposits the starting balances of a Created profile. An absent payload,
    // or a Created one without its profile, fails with ArgumentNullException.
    Runtime::Task<void> ObserveAsync(
        std::shared_ptr<::Brask::Tezra::Backend::Profiles::PlayerProfileNotification> payload) override;

    // The executed starting-balance transactions. The configuration is read
    // at the call.
    Runtime::Task<Transactions::ResourceTransactionList> CreateAsync(Runtime::Guid playerId);

private:
    Transactions::ResourceTransactionList StartingTransactions(Runtime::Guid playerId);

    std::shared_ptr<Transactions::IResourceTransactionRepository> m_transactionRepository;
    std::shared_ptr<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler> m_configHandler;
};

}  // namespace Brask::Game::Commons::Resources::PlayerResources
