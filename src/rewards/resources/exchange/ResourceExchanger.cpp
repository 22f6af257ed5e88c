/*
 * Sells one configured resource for another. An exchange finds the offer for the pair of
 * resources, reserves the price, runs the withdrawal and the deposit in one ExecuteRange call, and
 * only then counts the purchase and releases the reservation. The count and the lock live in
 * CostTableService under a key made from both resource ids.
 */
#include "rewards/resources/exchange/ResourceExchanger.h"

#include "rewards/resources/exchange/ExchangeTransactionFactory.h"
#include "runtime/Exception.h"

namespace Brask::Game::Commons::Resources::Exchange {

// The configuration is fetched once, here, and FindOffer reads only that member. The handler is
// dereferenced at once, so it must not be null.
ResourceExchanger::ResourceExchanger(
    std::shared_ptr<Transactions::ResourceTransactionHandler> transactionHandler,
    std::shared_ptr<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler> configHandler,
    std::shared_ptr<CostTableService> costTableService)
    : m_transactionHandler(std::move(transactionHandler)),
      m_purchaseConfig(configHandler->Get<PurchaseConfig>()),
      m_costTableService(std::move(costTableService)) {}

// The order matters: buying B with A and buying A with B have different keys, and so separate
// counts and locks.
std::string ResourceExchanger::CostKey(const std::string& sourceResourceId, const std::string& targetResourceId) {
    return "ResourceExchanger:" + sourceResourceId + ":" + targetResourceId;
}

// The reference points into m_purchaseConfig, so it must not outlive this exchanger. An absent
// table raises ArgumentNullException, while an empty one ends as no matching element.
const PurchasableResource& ResourceExchanger::FindOffer(const std::string& sourceResourceId,
                                                        const std::string& targetResourceId) const {
    if (!m_purchaseConfig.PurchaseTables) throw Runtime::ArgumentNullException("PurchaseTables");
    const PurchasableResource* found = nullptr;
    for (const PurchasableResource& offer : *m_purchaseConfig.PurchaseTables) {
        if (offer.ResourceForSale.ResourceId != targetResourceId || offer.CostTable.ResourceId != sourceResourceId)
            continue;
        // The loop runs on after a match so that a second offer for the same pair is reported
        // instead of the first one winning silently.
        if (found) throw Runtime::InvalidOperationException("Sequence contains more than one matching element");
        found = &offer;
    }
    if (!found) throw Runtime::InvalidOperationException("Sequence contains no matching element");
    return *found;
}

ExchangeResult ResourceExchanger::Exchange(Runtime::Guid playerId, const std::string& sourceResourceId,
                                           const std::string& targetResourceId) {
    const PurchasableResource& offer = FindOffer(sourceResourceId, targetResourceId);
    const std::string key = CostKey(sourceResourceId, targetResourceId);
    const CostReservation reservation = m_costTableService->GetAndReserveNextCost(offer.CostTable, playerId, key);
    // Needs the player's profile, so it comes before the transactions: a missing profile stops the
    // exchange while nothing has been paid.
    const Runtime::TimeSpan countLifetime = m_costTableService->TimeUntilLocalMidnight(playerId);
    const ExchangeCriteria criteria(playerId, reservation.Cost, offer.ResourceForSale);
    const auto transactions = ExchangeTransactionFactory::GenerateTransactions(criteria);
    const Transactions::PlayerResourceSequence affected = m_transactionHandler->ExecuteRange(
        Transactions::ResourceTransactionList(transactions.begin(), transactions.end()));
    ExchangeResult result;
    result.PurchaseCount = reservation.NextCount;
    result.AffectedResources = affected.ToVector();
    // Reached only if the transactions did not throw; otherwise the count stays as it was and the
    // lock runs out by itself.
    m_costTableService->IncrementPurchaseCountAndUnlock(reservation.ReservationToken, playerId, key, countLifetime);
    return result;
}

// Takes no lock and looks up no offer, so an unconfigured pair is not rejected here.
// AffectedResources stays absent.
ExchangeResult ResourceExchanger::GetCurrentPurchaseCount(Runtime::Guid playerId, const std::string& sourceResourceId,
                                                          const std::string& targetResourceId) {
    ExchangeResult result;
    result.PurchaseCount = m_costTableService->GetCurrentCount(playerId, CostKey(sourceResourceId, targetResourceId));
    return result;
}

}  // namespace Brask::Game::Commons::Resources::Exchange
