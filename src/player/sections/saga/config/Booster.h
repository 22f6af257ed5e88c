#pragma once
// The saga winning streak's boosters, by the streak step that grants them in the streak's
// configuration; the run asks for them through the game's booster provider port.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Saga {

enum class Booster : int32_t { BirdOnFire = 0, GoldenPig = 1, PigInflater = 2 };
TEZRA_ENUM(Booster, BirdOnFire, GoldenPig, PigInflater)

}  // namespace Brask::Tezra::Saga
