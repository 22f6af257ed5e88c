#pragma once
// The places where a hat can be obtained, one bit each. Every hat is offered by the hat shop, so
// a hat offered nowhere else is `HatShop` alone; any number of other bits may be set with it.
// The flags carry no preference: each reader (card state and button, advisory bird, go-to
// action) applies its own order.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::HatShop::CostumePurchase {

enum class CostumeLocationType : int32_t {
    HatShop = 1,
    // A running Tower of Fortune costume event drops the hat on a floor.
    TofCostume = 2,
    // The hat's set is of the `Vaunty` tier (the bootcamp's shop).
    AqbCostume = 4,
    SagaCostume = 8,
    // The open shop of the running currency event sells the hat.
    EventShop = 16,
    ArenaShop = 32,
    // Some gacha chest can drop the hat.
    Gacha = 64,
    // A running hat adventure has a reward tile with the hat, still available to the player.
    Adventure = 128,
};
TEZRA_FLAGS(CostumeLocationType, HatShop, TofCostume, AqbCostume, SagaCostume, EventShop, ArenaShop, Gacha, Adventure)

// Whether every bit of `flag` is set in `value`.
constexpr bool HasLocation(CostumeLocationType value, CostumeLocationType flag) { return (value & flag) == flag; }
// Whether any bit of `mask` is set in `value`.
constexpr bool HasAnyLocation(CostumeLocationType value, CostumeLocationType mask) {
    return static_cast<int32_t>(value & mask) != 0;
}

}  // namespace Brask::Tezra::HatShop::CostumePurchase
