/*
 * Spends and refunds the gems, black pearls and spells of the player document. A purchase with a
 * negative or unaffordable price ends in Failure with the document untouched; otherwise the
 * balance changes, a redraw event goes out, the document is saved locally, and the spending is
 * reported last, if a context was given. Gems and pearls use one signed update for both spending
 * and refunding, while spells are removed and added by separate calls. The document part is
 * fetched from its provider for each operation and not kept between them.
 */
#include "player/account/Wallets.h"

#include <string>

#include "bootstrap/ports/gamestates/EventManager.h"
#include "engine/Debug.h"
#include "player/account/WalletExtensions.h"
#include "player/controller/PlayerDataController.h"
#include "player/document/SpellCollection.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Core::Player::Wallets {

namespace {

// A price below 0 (a wrong configuration or server price) is refused with one error line: paying
// it would be a gain. A price of 0 is free.
bool WalletsRefusesPrice(int32_t cost, const char* currency) {
    if (cost >= 0) return false;
    Engine::Debug::LogError("[Wallet] A purchase priced " + std::to_string(cost) + " " + currency +
                            " is refused: a price is never negative.");
    return true;
}

}  // namespace

// Purchases pass the negated cost, so a price of 5 is sent as -5.
void WalletAnalytics::SendInventoryChangeEvent(int32_t amount, InventoryChangeCurrencyType currencyType,
                                               const PurchaseContext& purchaseContext) {
    m_eventManager->Send(Brask::Tezra::Player::InventoryChangeEventArgs{
        amount, purchaseContext.InventoryChangeSource, currencyType, purchaseContext.OptionalAnalyticsDetails,
        std::string(), std::nullopt, std::nullopt});
}

// The match is exact, including case. A new spell needs its own line here before it can be bought
// with a purchase context; without a context this mapping is not consulted.
InventoryChangeCurrencyType SpellInventoryChangeTypeProvider::GetInventoryChangeSpellType(const std::string& spellId) {
    if (spellId == "Blizzard") return InventoryChangeCurrencyType::BlizzardSpell;
    if (spellId == "Chili") return InventoryChangeCurrencyType::ChiliSpell;
    if (spellId == "MagicDuck") return InventoryChangeCurrencyType::MagicDuckSpell;
    if (spellId == "AquilorCaller") return InventoryChangeCurrencyType::AquilorSpell;
    if (spellId == "PigInflater") return InventoryChangeCurrencyType::PigInflaterSpell;
    throw Runtime::ArgumentException("Can't map " + spellId + " to a valid InventoryChangeCurrencyType");
}

bool PlayerGemWallet::CanAfford(int32_t cost) const { return cost >= 0 && m_wallet->Value()->Gems >= cost; }

Runtime::Task<WalletPurchaseStatus> PlayerGemWallet::PurchaseAsync(int32_t cost,
                                                                   std::optional<PurchaseContext> purchaseContext) {
    // The price check comes first so that a negative price leaves its error line; a plain shortage
    // of gems fails without one.
    if (WalletsRefusesPrice(cost, "gems") || !CanAfford(cost))
        return Runtime::FromResult(WalletPurchaseStatus::Failure);
    // The cost is at least 0 here, so negating it cannot overflow. A free purchase also comes
    // through here and still redraws and saves.
    UpdateGems(-cost);
    if (purchaseContext)
        m_services.Analytics->SendInventoryChangeEvent(-cost, InventoryChangeCurrencyType::Gems, *purchaseContext);
    return Runtime::FromResult(WalletPurchaseStatus::Success);
}

void PlayerGemWallet::UpdateGems(int32_t delta) {
    auto wallet = m_wallet->Value();
    // Taken before the change because the bar counts from the old balance to the new one: 120 gems
    // and a delta of -50 send 120 and 70.
    const int32_t old = wallet->Gems;
    // Spending has to go through ConsumeGems so that the paid part shrinks with the total. A gain
    // raises Gems alone, so refunded gems come back as free ones, even if paid gems were spent.
    if (delta <= 0) {
        Brask::Tezra::Player::ConsumeGems(*wallet, -delta);
    } else {
        wallet->Gems = Brask::Tezra::Player::AddToBalance(wallet->Gems, delta, "gems");
    }
    m_services.EventManager->Send(UpdateGemsVisually{old, wallet->Gems, UpdateVisuallyMode::Absolute});
    m_services.StorageController->SaveToLocalStorage();
}

bool PlayerBlackPearlWallet::CanAfford(int32_t cost) const {
    return cost >= 0 && m_wallet->Value()->SecondaryCurrency >= cost;
}

Runtime::Task<WalletPurchaseStatus> PlayerBlackPearlWallet::PurchaseAsync(
    int32_t cost, std::optional<PurchaseContext> purchaseContext) {
    if (WalletsRefusesPrice(cost, "black pearls") || !CanAfford(cost))
        return Runtime::FromResult(WalletPurchaseStatus::Failure);
    UpdateBlackPearls(-cost);
    if (purchaseContext) {
        m_services.Analytics->SendInventoryChangeEvent(-cost, InventoryChangeCurrencyType::Pearls, *purchaseContext);
    }
    return Runtime::FromResult(WalletPurchaseStatus::Success);
}

void PlayerBlackPearlWallet::UpdateBlackPearls(int32_t delta) {
    auto wallet = m_wallet->Value();
    const int32_t old = wallet->SecondaryCurrency;
    // Pearls have no paid part, so one signed addition serves both directions: 10 pearls and a
    // delta of -4 leave 6.
    wallet->SecondaryCurrency = Brask::Tezra::Player::AddToBalance(wallet->SecondaryCurrency, delta, "black pearls");
    m_services.EventManager->Send(UpdatePearlsVisually{old, wallet->SecondaryCurrency, UpdateVisuallyMode::Absolute});
    m_services.StorageController->SaveToLocalStorage();
}

PlayerSpellWallet::PlayerSpellWallet(std::string spellId, std::function<bool(const std::string&)> isSpell,
                                     std::shared_ptr<SpellCollectionProvider> spells, WalletServices services)
    : m_spellId(std::move(spellId)), m_spells(std::move(spells)), m_services(std::move(services)) {
    // Checks the member, not the parameter, whose text has been moved away by now. A throw here
    // means no wallet exists for an invalid id.
    ValidateSpellId(m_spellId, isSpell);
}

void PlayerSpellWallet::ValidateSpellId(const std::string& spellId,
                                        const std::function<bool(const std::string&)>& isSpell) {
    // An empty test function counts as a refusal, so the id is never accepted unchecked.
    if (!isSpell || !isSpell(spellId)) throw Runtime::ArgumentOutOfRangeException(spellId + " isn't a valid spell id");
}

bool PlayerSpellWallet::CanAfford(int32_t cost) const {
    return cost >= 0 && m_spells->Value()->GetNumberOfSpells(m_spellId) >= cost;
}

Runtime::Task<WalletPurchaseStatus> PlayerSpellWallet::PurchaseAsync(int32_t cost,
                                                                     std::optional<PurchaseContext> purchaseContext) {
    if (WalletsRefusesPrice(cost, m_spellId.c_str())) return Runtime::FromResult(WalletPurchaseStatus::Failure);
    std::optional<InventoryChangeCurrencyType> currency;
    if (purchaseContext) currency = SpellInventoryChangeTypeProvider::GetInventoryChangeSpellType(m_spellId);
    auto spells = m_spells->Value();
    // The count is compared first, and the removal can still refuse. Either way the method returns
    // before the event and the save, so a failed purchase is not announced.
    if (spells->GetNumberOfSpells(m_spellId) < cost || !spells->TryRemoveSpell(m_spellId, cost)) {
        return Runtime::FromResult(WalletPurchaseStatus::Failure);
    }
    m_services.EventManager->Send(UpdateSpellsVisually{m_spellId});
    m_services.StorageController->SaveToLocalStorage();
    // `currency` holds a value here because it was filled under the same condition, before the
    // removal.
    if (purchaseContext) m_services.Analytics->SendInventoryChangeEvent(-cost, *currency, *purchaseContext);
    return Runtime::FromResult(WalletPurchaseStatus::Success);
}

// Like the gem and pearl refunds, this redraws and saves but reports no inventory change.
void PlayerSpellWallet::Refund(int32_t amount) {
    m_spells->Value()->AddSpell(m_spellId, amount);
    m_services.EventManager->Send(UpdateSpellsVisually{m_spellId});
    m_services.StorageController->SaveToLocalStorage();
}

}  // namespace Core::Player::Wallets
