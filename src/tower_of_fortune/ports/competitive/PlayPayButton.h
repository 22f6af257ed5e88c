#pragma once
// The play-and-pay button of the tower screen as the tower sees it: in play mode it starts a run,
// in payment mode it shows a price in a currency and keeps that currency's info bar open. The
// competitive screens' play-and-pay button implements it.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Player {
class Wallet;
}
namespace Brask::Tezra::UI::GUI {
class Button;
}

namespace Brask::Tezra::RezidEdUrereru::Ports {

// The currencies a play button may ask for, with the wallet's currency numbers.
enum class PlayPayCurrency : int32_t { Gems = 1, TOFEntryTicket = 8 };

class PlayPayButton : public KXBehaviour {
public:
    // Sets the price and currency, shows the pay look and makes the currency's bar depend on the
    // button.
    virtual void InitAndActivatePaymentMode(int32_t price, std::shared_ptr<Player::Wallet> wallet,
                                            PlayPayCurrency currency) = 0;
    // The pay look again, with the price and currency given last.
    virtual void ActivatePaymentMode() = 0;
    // The play look; the pay currency's bar no longer depends on the button.
    virtual void ActivatePlayMode() = 0;
    // The button that is pressed; null while it has none.
    virtual ::Brask::Tezra::UI::GUI::Button* InnerButton() const = 0;
};

}  // namespace Brask::Tezra::RezidEdUrereru::Ports
