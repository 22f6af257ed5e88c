/*
 * Numbers the chest kinds from 0 to 6 and lists the same names for TEZRA_ENUM, so a new kind goes
 * in both.
 */
#pragma once
// The kinds of gacha chest.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Rewards::Screens {

enum class GachaType : int32_t {
    Free = 0,
    Premium = 1,
    Epic = 2,
    Custom = 3,
    CostumeChest = 4,
    BlackBox = 5,
    Empty = 6
};
TEZRA_ENUM(GachaType, Free, Premium, Epic, Custom, CostumeChest, BlackBox, Empty)

}  // namespace Brask::Tezra::Rewards::Screens
