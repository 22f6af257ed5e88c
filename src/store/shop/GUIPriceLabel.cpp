/*
 * Shows a cost with its currency badge and recolours the text from the player's balance. The run's
 * Init overload and both price setters end in the IWallet Init, which stores the cost, currency
 * and wallet and then calls Refresh; Update repeats Refresh while auto refresh is on. Refresh can
 * tint only after Awake has captured the label's colour, because that colour is put back once the
 * balance covers the cost.
 */
#include "store/shop/GUIPriceLabel.h"

#include <utility>

#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/localization/ILocale.h"
#include "commons/system/ServiceLocator.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "player/controller/PlayerController.h"
#include "player/document/Wallet.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Shops::UI {

std::string CurrencyBadgeSprite(CurrencyType currencyType) {
    switch (currencyType) {
        case CurrencyType::BlackPearl:
            return "black_pearl_cost_label";
        case CurrencyType::Gems:
            return "button_values";
        case CurrencyType::EagleCoins:
            return "button_values_coins";
        case CurrencyType::Food:
            throw Runtime::NotSupportedException("Food doesn't have the nevessary icon to support this feature");
        case CurrencyType::Tickets:
            return "button_values_tickets";
        case CurrencyType::Stamp:
            return "icon_stamp_price";
        case CurrencyType::FreeBirdToken:
            return "button_values_freebirdtokens";
        case CurrencyType::TOFExpressTicket:
            return "button_values_ToF_expresstickets";
        case CurrencyType::TOFEntryTicket:
            return "button_values_ToF_tickets";
    }
    // Reached only by a value that is none of the enumerators, such as a cast integer.
    throw Runtime::NotSupportedException("Must be called with a non-default value!");
}

void GUIPriceLabel::Awake() {
    // Taken before the first tint; read later, it could be the can't-buy colour and the original
    // would be lost.
    if (Engine::Widgets::Label* label = m_costLabel.Get()) m_orginalColor = label->Color();
}

void GUIPriceLabel::Update() {
    if (m_autoRefresh) Refresh();
}

void GUIPriceLabel::Init(int32_t cost, std::shared_ptr<Player::IWallet> wallet, CurrencyType currencyType,
                         bool autoRefresh, bool setText) {
    m_currencyType = currencyType;
    m_cost = cost;
    if (setText) {
        if (Engine::Widgets::Label* label = m_costLabel.Get()) {
            auto locale = ::ServiceLocator<Frameworks::Localization::ILocale>::Service();
            // Without a locale service the cost appears as plain digits.
            label->SetText(locale ? locale->ConvertNumberToString(cost) : std::to_string(cost));
        }
    }
    m_playerWallet = std::move(wallet);
    m_autoRefresh = autoRefresh;
    // A Food label has to leave the badge unassigned, because CurrencyBadgeSprite throws for Food
    // and is called only when there is a badge.
    if (Engine::Widgets::Sprite* badge = m_currencyBadge.Get()) badge->SetSpriteName(CurrencyBadgeSprite(currencyType));
    Refresh();
}

void GUIPriceLabel::Init(int32_t cost, std::shared_ptr<Player::Wallet> wallet, RunScreens::CurrencyType currency,
                         bool autoRefresh, bool setText) {
    // Any run currency other than FreeBirdToken is priced in gems. FreeBirdToken has no balance in
    // BalanceOf, so such a label keeps its colour.
    const CurrencyType currencyType =
        currency == RunScreens::CurrencyType::FreeBirdToken ? CurrencyType::FreeBirdToken : CurrencyType::Gems;
    Init(cost, std::shared_ptr<Player::IWallet>(std::move(wallet)), currencyType, autoRefresh, setText);
}

void GUIPriceLabel::Refresh() {
    Engine::Widgets::Label* label = m_costLabel.Get();
    if (!m_orginalColor || label == nullptr) return;
    const std::optional<int32_t> balance = BalanceOf(m_currencyType);
    // An unknown balance leaves the colour the label has now; it does not restore the original.
    if (!balance) return;
    // The comparison is strict: at a cost of 100, a balance of 100 keeps the original colour and
    // 99 is tinted.
    label->SetColor(*balance < m_cost ? m_playerCantBuyColor : *m_orginalColor);
}

std::optional<int32_t> GUIPriceLabel::BalanceOf(CurrencyType currencyType) const {
    switch (currencyType) {
        case CurrencyType::BlackPearl:
            if (!m_playerWallet) return std::nullopt;
            return m_playerWallet->GetSecondaryCurrency();
        case CurrencyType::Gems:
            if (!m_playerWallet) return std::nullopt;
            return m_playerWallet->GetGems();
        // These two ignore m_playerWallet, so they can be tinted even when the wallet is null.
        case CurrencyType::EagleCoins:
        case CurrencyType::Food: {
            auto balances = ::ServiceLocator<IPriceLabelBalances>::Service();
            return balances ? balances->Balance(currencyType) : std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

void GUIPriceLabel::SetGemPrice(int32_t price, bool refreshItself, bool setText) {
    std::shared_ptr<Player::IWallet> wallet;
    // Without the transactions service the wallet stays null: the price and badge are still set,
    // but the gem tint is skipped.
    if (auto player = ::ServiceLocator<Player::IPlayerTransactions>::Service()) wallet = player->GetWallet();
    Init(price, std::move(wallet), CurrencyType::Gems, refreshItself, setText);
}

void GUIPriceLabel::SetFoodPrice(int32_t price, bool refreshItself, bool setText) {
    std::shared_ptr<Player::IWallet> wallet;
    if (auto player = ::ServiceLocator<Player::IPlayerTransactions>::Service()) wallet = player->GetWallet();
    Init(price, std::move(wallet), CurrencyType::Food, refreshItself, setText);
}

}  // namespace Brask::Tezra::Shops::UI
