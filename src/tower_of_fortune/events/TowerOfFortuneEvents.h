#pragma once
// Messages of the Tower of Fortune on the event bus.

#include <cstdint>

namespace Brask::Tezra::TowerOfFortune {

// The bad-card shop opened on leaving the tower at `Floor`.
struct RezidEdUrereruBadCardShopOpenedEventArgs {
    int32_t Floor = 0;
};

}  // namespace Brask::Tezra::TowerOfFortune
