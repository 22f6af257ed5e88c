#pragma once
// The message that announces executed transactions to notification
// subscribers.

#include <vector>

#include "server/model/resources/ResourceTransaction.h"

namespace Brask::Game::Commons::Resources::Transactions {

struct ResourceTransactionNotification {
    std::vector<ResourceTransaction> Transactions;
};

}  // namespace Brask::Game::Commons::Resources::Transactions
