#pragma once
// The shop's price label as the gacha shop cards show it: a price in gems, coloured against the
// player's wallet and kept up to date by the label itself. Owned by the shop subsystem, which
// builds on the reward model; declared here in the owner's namespace. The shop's label
// (store/shop/GUIPriceLabel.h) is it, registered by name for the templates by the composition root.
//
// Main thread only.

#include <cstdint>

#include "bootstrap/commons/engine/KXBehaviour.h"

namespace Brask::Tezra::Shop {

class GUIPriceLabel : public KXBehaviour {
public:
    // Shows `price` gems; `refreshItself` keeps the affordability colour in step with the wallet,
    // `setText` writes the amount into the label.
    virtual void SetGemPrice(int32_t price, bool refreshItself, bool setText) = 0;
    // The same for a price in pet food, coloured against the player's food.
    virtual void SetFoodPrice(int32_t price, bool refreshItself, bool setText) = 0;
};

}  // namespace Brask::Tezra::Shop
