#pragma once
// Messages of the gacha screens.

#include <cstdint>

namespace Brask::Tezra::Rewards::Screens {

// The player bought premium chests again from the opening screen, `TimesBought` of them.
struct RepeatBuyPremiumGachas {
    int32_t TimesBought = 0;
};

}  // namespace Brask::Tezra::Rewards::Screens
