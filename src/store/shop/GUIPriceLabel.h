#pragma once
// The shop's price label: a cost in one currency, its badge, and the cost tinted with the
// can't-buy colour while the player's balance of that currency is below it. Used by the shop cards
// and by every priced button of the game (through the reward model's price label and the run's
// offer buttons' price label, which it is both).
//
// Balances: black pearls and gems come from the wallet given; eagle coins and pet food from the
// balance source of the service locator; the other currencies are never tinted.
//
// Main thread only.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Color.h"
#include "engine/scene/Ref.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/ports/store/PriceLabel.h"
#include "rewards/ports/store/GUIPriceLabel.h"
#include "runtime/Enum.h"

namespace Brask::Tezra::Player {
class IWallet;
}

namespace Brask::Tezra::Shops::UI {

enum class CurrencyType : int32_t {
    BlackPearl = 0,
    Gems = 1,
    EagleCoins = 2,
    Food = 3,
    Tickets = 4,
    Stamp = 5,
    FreeBirdToken = 6,
    TOFExpressTicket = 7,
    TOFEntryTicket = 8,
};
TEZRA_ENUM(CurrencyType, BlackPearl, Gems, EagleCoins, Food, Tickets, Stamp, FreeBirdToken, TOFExpressTicket,
           TOFEntryTicket)

// The badge sprite of a currency. NotSupportedException for Food ("Food doesn't have the nevessary
// icon to support this feature") and for a value outside the table ("Must be called with a
// non-default value!").
std::string CurrencyBadgeSprite(CurrencyType currencyType);

// The balances a price label does not find in the wallet: the game server's eagle coins and the
// hatchling's food. Published to the service locator by their owners; without it those labels are
// never tinted.
class IPriceLabelBalances {
public:
    virtual ~IPriceLabelBalances() = default;
    // None when the balance is not known.
    virtual std::optional<int32_t> Balance(CurrencyType currencyType) = 0;
};

class GUIPriceLabel : public Shop::GUIPriceLabel, public Shop::IPriceLabel {
public:
    static constexpr Engine::Color DEFAULT_CANT_BUY_COLOR{1.0f, 0.19f, 0.0f, 1.0f};

    void Awake() override;
    void Update() override;

    virtual void Init(int32_t cost, std::shared_ptr<Player::IWallet> wallet, CurrencyType currencyType,
                      bool autoRefresh, bool setText);
    // The run's offer buttons: their currency is the shop's of the same value.
    void Init(int32_t cost, std::shared_ptr<Player::Wallet> wallet, RunScreens::CurrencyType currency, bool autoRefresh,
              bool setText) override;
    // Tints the cost by the balance; nothing before the original colour is known, without a cost
    // label, or for a gem or black-pearl label without a wallet.
    void Refresh();
    // A gem price against the wallet of the player transactions of the service locator.
    void SetGemPrice(int32_t price, bool refreshItself, bool setText) override;
    // A pet-food price against the same wallet; the balance comes from the balance source.
    void SetFoodPrice(int32_t price, bool refreshItself, bool setText) override;

    int32_t Cost() const noexcept { return m_cost; }
    Engine::Widgets::Label* Label() const { return m_costLabel.Get(); }

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        // The templates name the cost label "m_label".
        v("m_label", s.m_costLabel);
        v("m_playerCantBuyColor", s.m_playerCantBuyColor);
        v("m_currencyBadge", s.m_currencyBadge);
    }

    Engine::Ref<Engine::Widgets::Label> m_costLabel;
    Engine::Color m_playerCantBuyColor = DEFAULT_CANT_BUY_COLOR;
    Engine::Ref<Engine::Widgets::Sprite> m_currencyBadge;

private:
    std::optional<int32_t> BalanceOf(CurrencyType currencyType) const;

    int32_t m_cost = 0;
    std::optional<Engine::Color> m_orginalColor;
    std::shared_ptr<Player::IWallet> m_playerWallet;
    CurrencyType m_currencyType = CurrencyType::Gems;
    bool m_autoRefresh = false;
};

}  // namespace Brask::Tezra::Shops::UI
