#pragma once
// The gem arithmetic of the wallet: it holds all gems (Gems) and the bought part of them
// (PaidGems); free gems are the rest. Bought gems are credited through AppendPaidGems, gems
// earned in play go to Gems alone, and every spending goes through ConsumeGems, which spends free
// gems first and paid gems only for the rest. Together they keep 0 <= PaidGems <= Gems as long
// as nobody spends more than Gems (callers check that first).
//
// Main thread only.

#include <cstdint>
#include <string_view>

namespace Brask::Tezra::Player {

class IWallet;

// Gems minus PaidGems.
int32_t GetFreeGems(const IWallet& wallet);

// Adds `amount` to PaidGems, then to Gems, each through AddToBalance.
void AppendPaidGems(IWallet& wallet, int32_t amount);

// `balance` + `gain` for a currency balance of the wallet: a sum past the 32-bit range stops at
// its bound, and that is logged as one warning naming the currency (as "gems").
int32_t AddToBalance(int32_t balance, int32_t gain, std::string_view currency);

// ArgumentException "[WalletExtensions] ConsumeGems: Amount must be positive"
// for a negative amount; 0 changes nothing.
void ConsumeGems(IWallet& wallet, int32_t amount);

}  // namespace Brask::Tezra::Player
