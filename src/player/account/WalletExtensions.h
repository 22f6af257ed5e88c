#pragma once
// Spending gems from the wallet: free gems (Gems minus PaidGems) go first,
// paid gems only for the rest.

#include <cstdint>

namespace Brask::Tezra::Player {

class Wallet;

// ArgumentException "[WalletExtensions] ConsumeGems: Amount must be positive"
// for a negative amount.
void ConsumeGems(Wallet& wallet, int32_t amount);

}  // namespace Brask::Tezra::Player
