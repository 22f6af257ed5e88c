#pragma once
// One currency's wallet as its buyers see it: whether a price is affordable, spending it, and
// giving back a spend whose grant failed. PlayerGemWalletAdapter serves the gem wallet this way.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>

#include "player/account/Wallets.h"

namespace Core::Player::Wallets {

class IPlayerWallet {
public:
    virtual ~IPlayerWallet() = default;
    virtual bool CanAfford(int32_t cost) const = 0;
    virtual Runtime::Task<WalletPurchaseStatus> PurchaseAsync(int32_t cost,
                                                              std::optional<PurchaseContext> purchaseContext) = 0;
    virtual void Refund(int32_t amount) = 0;
};

class PlayerGemWalletAdapter final : public IPlayerWallet {
public:
    explicit PlayerGemWalletAdapter(std::shared_ptr<PlayerGemWallet> wallet) : m_wallet(std::move(wallet)) {}
    bool CanAfford(int32_t cost) const override { return m_wallet->CanAfford(cost); }
    Runtime::Task<WalletPurchaseStatus> PurchaseAsync(int32_t cost,
                                                      std::optional<PurchaseContext> purchaseContext) override {
        return m_wallet->PurchaseAsync(cost, std::move(purchaseContext));
    }
    void Refund(int32_t amount) override { m_wallet->Refund(amount); }

private:
    std::shared_ptr<PlayerGemWallet> m_wallet;
};

}  // namespace Core::Player::Wallets
