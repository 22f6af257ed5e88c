#include "player/account/WalletExtensions.h"

#include <algorithm>

#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {

void ConsumeGems(Wallet& wallet, int32_t amount) {
    if (amount < 0) throw Runtime::ArgumentException("[WalletExtensions] ConsumeGems: Amount must be positive");
    const int32_t freeGems = std::max(0, wallet.Gems - wallet.PaidGems);
    const int32_t fromPaid = std::max(0, amount - freeGems);
    wallet.PaidGems = std::max(0, wallet.PaidGems - fromPaid);
    wallet.Gems -= amount;
}

}  // namespace Brask::Tezra::Player
