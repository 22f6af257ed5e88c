#pragma once
// Buys one resource with another for a player: finds the offer of the pair
// in the purchase configuration (read once, at construction), reserves the
// next price of the day under the 10-second lock, withdraws the price and
// deposits the goods as one range of transactions, then counts the purchase
// and releases the lock.
//
// The player's profile is read before the transactions run, so a missing
// profile fails the exchange before anything moves. A failed withdrawal or
// deposit ends the exchange with its failure, uncounted, and the lock lapses
// after its 10 seconds.
//
// Threads: blocks the calling thread while the transactions run.

#include <memory>
#include <string>

#include "commons/blueprints/IConfigHandler.h"
#include "rewards/resources/exchange/CostTableService.h"
#include "rewards/resources/exchange/ExchangeRecords.h"
#include "rewards/resources/transactions/ResourceTransactionHandler.h"

namespace Brask::Game::Commons::Resources::Exchange {

class ResourceExchanger {
public:
    ResourceExchanger(
        std::shared_ptr<Transactions::ResourceTransactionHandler> transactionHandler,
        std::shared_ptr<::Brask::Commons::Blueprints::Configuration::IReadOnlyConfigHandler> configHandler,
        std::shared_ptr<CostTableService> costTableService);
    virtual ~ResourceExchanger() = default;

    // "ResourceExchanger:<source>:<target>".
    static std::string CostKey(const std::string& sourceResourceId, const std::string& targetResourceId);

    // ArgumentNullException "PurchaseTables" when the configuration has no
    // tables; InvalidOperationException when no offer, or more than one,
    // sells the target for the source (before any lock is taken).
    virtual ExchangeResult Exchange(Runtime::Guid playerId, const std::string& sourceResourceId,
                                    const std::string& targetResourceId);
    // Only PurchaseCount set.
    virtual ExchangeResult GetCurrentPurchaseCount(Runtime::Guid playerId, const std::string& sourceResourceId,
                                                   const std::string& targetResourceId);

private:
    const PurchasableResource& FindOffer(const std::string& sourceResourceId,
                                         const std::string& targetResourceId) const;

    std::shared_ptr<Transactions::ResourceTransactionHandler> m_transactionHandler;
    PurchaseConfig m_purchaseConfig;
    std::shared_ptr<CostTableService> m_costTableService;
};

}  // namespace Brask::Game::Commons::Resources::Exchange
