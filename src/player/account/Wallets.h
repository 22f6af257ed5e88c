#pragma once
// Wallets that a purchase screen spends one currency of the player document
// with: gems, black pearls, or the spells of one kind. Each checks
// affordability, spends, refunds, tells the info bars to redraw, saves the
// document locally and, when the purchase carries a purchase context,
// reports the spending as an inventory change.
//
// Main thread only; the tasks are complete when they are returned.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/controller/InventoryChange.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::Player {
class IPlayerDataStorageController;
class SpellCollection;
class Wallet;
}  // namespace Brask::Tezra::Player

namespace Core::Player::Wallets {

using Brask::Tezra::Player::InventoryChangeCurrencyType;
using Brask::Tezra::Player::InventoryChangeType;

struct PurchaseContext {
    InventoryChangeType InventoryChangeSource = InventoryChangeType::BonusBirdPack;
    std::string OptionalAnalyticsDetails;
};

enum class WalletPurchaseStatus : int32_t { Success = 0, Failure = 1 };

// How the info bars are told to redraw.
// Absolute counts from From to To; Relative counts the bar up by Amount.
enum class UpdateVisuallyMode : int32_t { Absolute = 0, Relative = 1 };
struct UpdateGemsVisually {
    int32_t From = 0;
    int32_t To = 0;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;
};
struct UpdatePearlsVisually {
    // Absent: count from what the bar shows.
    std::optional<int32_t> From;
    int32_t To = 0;
    UpdateVisuallyMode Mode = UpdateVisuallyMode::Absolute;
    int32_t Amount = 0;
};
struct UpdateSpellsVisually {
    std::string SpellId;
};

class IWalletAnalytics {
public:
    virtual ~IWalletAnalytics() = default;
    virtual void SendInventoryChangeEvent(int32_t amount, InventoryChangeCurrencyType currencyType,
                                          const PurchaseContext& purchaseContext) = 0;
};

class WalletAnalytics final : public IWalletAnalytics {
public:
    explicit WalletAnalytics(std::shared_ptr<Brask::Tezra::GameStates::IEventManager> eventManager)
        : m_eventManager(std::move(eventManager)) {}
    void SendInventoryChangeEvent(int32_t amount, InventoryChangeCurrencyType currencyType,
                                  const PurchaseContext& purchaseContext) override;

private:
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> m_eventManager;
};

struct SpellInventoryChangeTypeProvider {
    // ArgumentException "Can't map <id> to a valid InventoryChangeCurrencyType"
    // for an id outside the five spells that have a currency.
    static InventoryChangeCurrencyType GetInventoryChangeSpellType(const std::string& spellId);
};

struct WalletServices {
    std::shared_ptr<Brask::Tezra::Player::IPlayerDataStorageController> StorageController;
    std::shared_ptr<Brask::Tezra::GameStates::IEventManager> EventManager;
    std::shared_ptr<IWalletAnalytics> Analytics;
};

class PlayerGemWallet {
public:
    PlayerGemWallet(
        std::shared_ptr<Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Brask::Tezra::Player::Wallet>>
            wallet,
        WalletServices services)
        : m_wallet(std::move(wallet)), m_services(std::move(services)) {}

    // A negative cost is never affordable: PurchaseAsync refuses it (Failure, one error line), and
    // a cost of 0 is free.
    bool CanAfford(int32_t cost) const;
    Runtime::Task<WalletPurchaseStatus> PurchaseAsync(int32_t cost, std::optional<PurchaseContext> purchaseContext);
    void Refund(int32_t amount) { UpdateGems(amount); }
    bool NeedsRefresh() const { return false; }
    Runtime::Task<> Refresh() { return Runtime::CompletedTask(); }
    // Spends -delta (free gems first) for delta <= 0, else adds to Gems alone (held at the 32-bit
    // bound); redraws and saves.
    void UpdateGems(int32_t delta);

private:
    std::shared_ptr<Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Brask::Tezra::Player::Wallet>> m_wallet;
    WalletServices m_services;
};

class PlayerBlackPearlWallet {
public:
    PlayerBlackPearlWallet(
        std::shared_ptr<Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Brask::Tezra::Player::Wallet>>
            wallet,
        WalletServices services)
        : m_wallet(std::move(wallet)), m_services(std::move(services)) {}

    // As the gem wallet's: a negative cost is refused, 0 is free.
    bool CanAfford(int32_t cost) const;
    Runtime::Task<WalletPurchaseStatus> PurchaseAsync(int32_t cost, std::optional<PurchaseContext> purchaseContext);
    void Refund(int32_t amount) { UpdateBlackPearls(amount); }
    bool NeedsRefresh() const { return false; }
    Runtime::Task<> Refresh() { return Runtime::CompletedTask(); }
    // Adds delta, held at the 32-bit bounds; redraws and saves.
    void UpdateBlackPearls(int32_t delta);

private:
    std::shared_ptr<Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Brask::Tezra::Player::Wallet>> m_wallet;
    WalletServices m_services;
};

class PlayerSpellWallet {
public:
    using SpellCollectionProvider =
        Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Brask::Tezra::Player::SpellCollection>;

    // `isSpell` is the card names' spell test; a non-spell id raises
    // ArgumentOutOfRangeException named "<id> isn't a valid spell id".
    PlayerSpellWallet(std::string spellId, std::function<bool(const std::string&)> isSpell,
                      std::shared_ptr<SpellCollectionProvider> spells, WalletServices services);

    // As the gem wallet's: a negative cost is refused, 0 is free.
    bool CanAfford(int32_t cost) const;
    // With a context, the spell's currency is resolved first: an id without
    // one fails with the mapping error before any spell is removed.
    Runtime::Task<WalletPurchaseStatus> PurchaseAsync(int32_t cost, std::optional<PurchaseContext> purchaseContext);
    void Refund(int32_t amount);
    bool NeedsRefresh() const { return false; }
    Runtime::Task<> Refresh() { return Runtime::CompletedTask(); }
    static void ValidateSpellId(const std::string& spellId, const std::function<bool(const std::string&)>& isSpell);

private:
    std::string m_spellId;
    std::shared_ptr<SpellCollectionProvider> m_spells;
    WalletServices m_services;
};

}  // namespace Core::Player::Wallets
