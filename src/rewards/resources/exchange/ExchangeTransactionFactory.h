#pragma once
// The two transactions of one exchange: the withdrawal of what is paid and
// the deposit of what is bought, both of the exchange transaction type.

#include <array>

#include "rewards/resources/exchange/ExchangeRecords.h"
#include "server/model/resources/ResourceTransaction.h"

namespace Brask::Game::Commons::Resources::Exchange {

class ExchangeTransactionFactory {
public:
    static const Runtime::Guid ExchangeTransactionType;

    // [withdrawal of Source, deposit of Target].
    static std::array<Transactions::ResourceTransaction, 2> GenerateTransactions(const ExchangeCriteria& criteria);
};

}  // namespace Brask::Game::Commons::Resources::Exchange
