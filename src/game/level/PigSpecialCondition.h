#pragma once
// How much free room a pig slot offers around it, in rising strictness: the
// tower asset's pig slots and the pig slots of a built room both say it.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Level {

enum class PigSpecialCondition : int32_t { None = 0, ClearAbove = 1, ClearAboveLeft = 2, ClearAboveLeftRight = 3 };
TEZRA_ENUM(PigSpecialCondition, None, ClearAbove, ClearAboveLeft, ClearAboveLeftRight)

}  // namespace Brask::Tezra::Level
