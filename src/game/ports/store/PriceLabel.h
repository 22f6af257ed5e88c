#pragma once
// What the run's offer buttons use of the shop's price label, a scene component of the shop
// subsystem, which builds on the game module: it shows a price with its currency's badge and
// keeps it measured against the wallet. Found on the label's object as a component of this type.
//
// Main thread only.

#include <cstdint>
#include <memory>

#include "game/screens/out_of_birds/ContinueCost.h"

namespace Brask::Tezra::Player {
class Wallet;
}

namespace Brask::Tezra::Shop {

class IPriceLabel {
public:
    virtual ~IPriceLabel() = default;
    // `autoRefresh`: keeps checking the price against the wallet; `setText`: writes the number.
    virtual void Init(int32_t cost, std::shared_ptr<Player::Wallet> wallet, RunScreens::CurrencyType currency,
                      bool autoRefresh, bool setText) = 0;
};

}  // namespace Brask::Tezra::Shop
