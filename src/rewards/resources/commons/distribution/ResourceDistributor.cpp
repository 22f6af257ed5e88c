/*
 * Hands resources to a player by two routes. Legacy resources are delivered one at a time as they
 * are met, while the others become deposit transactions that are collected and executed together
 * in one ExecuteRangeAsync call. Both public methods end in DistributeInternalAsync; an exchange
 * adds its withdrawal to the same batch.
 */
#include "rewards/resources/commons/distribution/ResourceDistributor.h"

namespace Brask::Tezra::Resources::Commons::Distribution {

ResourceDistributor::ResourceDistributor(
    std::shared_ptr<ICompositeExchangeResourceDistributor> distributor,
    std::shared_ptr<Transactions::MultiResourceTransactionHandler> transactionHandler)
    : m_distributor(std::move(distributor)), m_transactionHandler(std::move(transactionHandler)) {}

Runtime::Task<PlayerResourceSequence> ResourceDistributor::DistributeAsync(
    PlayerId playerId, std::optional<std::vector<ResourceQuantity>> resourceQuantities) {
    return DistributeInternalAsync(playerId, std::move(resourceQuantities), {});
}

Runtime::Task<PlayerResourceSequence> ResourceDistributor::DistributeExchangeAsync(
    PlayerId playerId, std::optional<ResourceQuantity> distributionResourceQuantity,
    std::optional<ResourceTransaction> withdrawalTransaction) {
    // This method is not a coroutine itself, so these two checks throw at the call and not when
    // the task is awaited.
    if (!distributionResourceQuantity) throw Runtime::ArgumentNullException("distributionResourceQuantity");
    if (!withdrawalTransaction) throw Runtime::ArgumentNullException("withdrawalTransaction");
    return DistributeInternalAsync(playerId, std::vector<ResourceQuantity>{std::move(*distributionResourceQuantity)},
                                   {std::move(*withdrawalTransaction)});
}

// The parameters are taken by value so that they live in the coroutine's frame; the loop's
// references must stay valid across each co_await.
Runtime::Task<PlayerResourceSequence> ResourceDistributor::DistributeInternalAsync(
    PlayerId playerId, std::optional<std::vector<ResourceQuantity>> resourceQuantities,
    std::vector<ResourceTransaction> withdrawals) {
    if (!resourceQuantities) throw Runtime::ArgumentNullException("resourceQuantities");
    // Withdrawals open the list, so they come before the deposits in the batch.
    std::vector<ResourceTransaction> transactions = std::move(withdrawals);
    for (const ResourceQuantity& quantity : *resourceQuantities) {
        Runtime::Task<bool> asking = m_distributor->IsLegacyResourceAsync(quantity);
        if (co_await asking) {
            Runtime::Task<bool> handing = m_distributor->DistributeLegacyResourceAsync(playerId, quantity);
            co_await handing;
            continue;
        }
        Runtime::Task<std::optional<ResourceTransaction>> creating =
            m_distributor->TryCreateResourceDepositTransactionAsync(playerId, quantity);
        std::optional<ResourceTransaction> deposit = co_await creating;
        if (deposit) transactions.push_back(std::move(*deposit));
    }
    // Reached with an empty list when there is no withdrawal and no deposit was created, for
    // example when each quantity was legacy; the handler is then not called.
    if (transactions.empty()) co_return PlayerResourceSequence();
    Runtime::Task<PlayerResourceSequence> executing = m_transactionHandler->ExecuteRangeAsync(std::move(transactions));
    co_return co_await executing;
}

}  // namespace Brask::Tezra::Resources::Commons::Distribution
