#pragma once
// How a pig fight event ended.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

enum class PigFightEventOutcome : int32_t { TimeExpired = 0, Won = 1 };
TEZRA_ENUM(PigFightEventOutcome, TimeExpired, Won)

}  // namespace Brask::Tezra::Saga
