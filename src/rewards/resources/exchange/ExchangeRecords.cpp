/*
 * Checks and stores the two sides of an exchange, then turns them into a pair of transactions for
 * one player. It also holds the definitions of ExchangeTransactionFactory.
 */
#include "rewards/resources/exchange/ExchangeRecords.h"

#include "rewards/resources/exchange/ExchangeTransactionFactory.h"
#include "runtime/Exception.h"

namespace Brask::Game::Commons::Resources::Exchange {

ExchangeCriteria::ExchangeCriteria(Runtime::Guid playerId, std::optional<ResourceQuantity> source,
                                   std::optional<ResourceQuantity> target)
    : m_playerId(playerId) {
    // Checked before the optionals are dereferenced; if both are absent, "source" is the one
    // named.
    if (!source) throw Runtime::ArgumentNullException("source");
    if (!target) throw Runtime::ArgumentNullException("target");
    m_source = std::move(*source);
    m_target = std::move(*target);
}

const Runtime::Guid ExchangeTransactionFactory::ExchangeTransactionType =
    Runtime::Guid::Parse("53d7e889-9ccd-4531-8f04-b91c0437d681");

std::array<Transactions::ResourceTransaction, 2> ExchangeTransactionFactory::GenerateTransactions(
    const ExchangeCriteria& criteria) {
    const auto make = [&](const ResourceQuantity& quantity, Transactions::ResourceTransactionType type) {
        Transactions::ResourceTransaction transaction;
        transaction.PlayerId = criteria.PlayerId();
        transaction.ResourceId = quantity.ResourceId;
        // The quantity is copied without a sign change, so only Type tells payment from gain:
        // paying 50 is a Withdrawal with Amount 50.
        transaction.Amount = quantity.Quantity;
        transaction.Type = type;
        transaction.TransactionTypeId = ExchangeTransactionType;
        return transaction;
    };
    // Callers get the withdrawal first, and ResourceExchanger passes the pair on in this order.
    return {make(criteria.Source(), Transactions::ResourceTransactionType::Withdrawal),
            make(criteria.Target(), Transactions::ResourceTransactionType::Deposit)};
}

}  // namespace Brask::Game::Commons::Resources::Exchange
