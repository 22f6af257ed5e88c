/*
 * Computes the wallet's gem balances, forming free gems and new totals in 64 bits and bringing
 * them back through Saturated, so that they stop at a 32-bit bound and do not wrap.
 */
#include "player/account/WalletExtensions.h"

#include <algorithm>
#include <limits>
#include <string>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Player {
namespace {

int32_t Saturated(int64_t value) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace

int32_t GetFreeGems(const IWallet& wallet) { return Saturated(int64_t{wallet.GetGems()} - wallet.GetPaidGems()); }

void AppendPaidGems(IWallet& wallet, int32_t amount) {
    wallet.SetPaidGems(AddToBalance(wallet.GetPaidGems(), amount, "paid gems"));
    wallet.SetGems(AddToBalance(wallet.GetGems(), amount, "gems"));
}

int32_t AddToBalance(int32_t balance, int32_t gain, std::string_view currency) {
    // Widened before adding, since signed 32-bit overflow is undefined: 2147483600 + 100 is
    // 2147483700 here, is held at 2147483647 and logs the warning.
    const int64_t sum = int64_t{balance} + gain;
    const int32_t held = Saturated(sum);
    if (held != sum) {
        Engine::Debug::LogWarning("[Wallet] A balance of " + std::to_string(balance) + " " + std::string(currency) +
                                  " cannot take " + std::to_string(gain) + " more: it stays at " +
                                  std::to_string(held) + ".");
    }
    return held;
}

void ConsumeGems(IWallet& wallet, int32_t amount) {
    if (amount < 0) throw Runtime::ArgumentException("[WalletExtensions] ConsumeGems: Amount must be positive");
    // With 100 Gems of which 30 are paid, 70 are free; spending 80 takes 10 from the paid part and
    // leaves 20 Gems, 20 of them paid. The clamp to 0 keeps a negative free count from raising the
    // paid share.
    const int32_t freeGems = std::max(0, GetFreeGems(wallet));
    const int32_t fromPaid = std::max(0, amount - freeGems);
    wallet.SetPaidGems(std::max(0, wallet.GetPaidGems() - fromPaid));
    wallet.SetGems(Saturated(int64_t{wallet.GetGems()} - amount));
}

}  // namespace Brask::Tezra::Player
