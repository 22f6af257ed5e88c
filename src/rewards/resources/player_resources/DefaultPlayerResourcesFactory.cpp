/*
 * Turns the configured default balances into deposits for one player and has the repository
 * execute them as a single range. A profile notification enters through ObserveAsync, which
 * filters by type and passes the profile's id to CreateAsync; CreateAsync can also be called
 * directly. The built-in defaults of PlayerResourceConfig are defined here too.
 */
#include "rewards/resources/player_resources/DefaultPlayerResourcesFactory.h"

#include "rewards/resources/player_resources/PlayerResourceConfig.h"
#include "runtime/Exception.h"

namespace Brask::Game::Commons::Resources::PlayerResources {

using ::Brask::Tezra::Backend::Profiles::PlayerProfileNotification;
using ::Brask::Tezra::Backend::Profiles::PlayerProfileNotificationType;

// BalanceTests expects exactly this value on the deposits.
const Runtime::Guid DefaultPlayerResourcesFactory::StartingBalanceTransactionType =
    Runtime::Guid::Parse("0eb182cf-f8ce-4601-a616-1d26baf5a773");

// The list order is also the order of the deposits.
PlayerResourceConfig::PlayerResourceConfig() {
    const auto balance = [](std::string resourceId, int64_t amount) {
        PlayerResource resource;
        resource.SetResourceId(std::move(resourceId));
        resource.SetAmount(amount);
        return resource;
    };
    DefaultResources = {balance("CampaignEnergy", 1000), balance("XpPotion", 10), balance("SoftCurrency", 500)};
}

DefaultPlayerResourcesFactory::DefaultPlayerResourcesFactory(
    std::shared_ptr<Transactions::IResourceTransactionRepository> transactionRepository,
    std::shared_ptr<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler> configHandler)
    : m_transactionRepository(std::move(transactionRepository)), m_configHandler(std::move(configHandler)) {}

Runtime::Task<void> DefaultPlayerResourcesFactory::ObserveAsync(std::shared_ptr<PlayerProfileNotification> payload) {
    if (!payload) throw Runtime::ArgumentNullException("payload");
    if (payload->Type != PlayerProfileNotificationType::Created) co_return;
    // Checked after the type, so a notification of another type may come without a profile.
    if (!payload->Profile) throw Runtime::ArgumentNullException("Profile");
    Runtime::Task<Transactions::ResourceTransactionList> creating = CreateAsync(payload->Profile->Id());
    co_await creating;
}

Runtime::Task<Transactions::ResourceTransactionList> DefaultPlayerResourcesFactory::CreateAsync(
    Runtime::Guid playerId) {
    // StartingTransactions runs before there is a task, so a failure to read the configuration is
    // thrown by the call itself.
    return m_transactionRepository->ExecuteRangeAsync(StartingTransactions(playerId));
}

Transactions::ResourceTransactionList DefaultPlayerResourcesFactory::StartingTransactions(Runtime::Guid playerId) {
    // Read on each call rather than kept, so a configuration stored later applies to the next
    // player.
    const auto config = m_configHandler->Get<PlayerResourceConfig>();
    Transactions::ResourceTransactionList transactions;
    // Only the identifier and amount are taken from the default; the owner is the playerId passed
    // in. An empty list still leads to a repository call, with an empty range.
    for (const PlayerResource& balance : config.DefaultResources) {
        Transactions::ResourceTransaction deposit;
        deposit.PlayerId = playerId;
        deposit.ResourceId = balance.ResourceId();
        deposit.Amount = balance.Amount();
        deposit.TransactionItemId = "InitialTransaction";
        deposit.Type = Transactions::ResourceTransactionType::Deposit;
        deposit.TransactionTypeId = StartingBalanceTransactionType;
        transactions.push_back(std::move(deposit));
    }
    return transactions;
}

}  // namespace Brask::Game::Commons::Resources::PlayerResources
