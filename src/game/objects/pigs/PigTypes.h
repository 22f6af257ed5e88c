#pragma once
// The kinds and sizes of pigs, shared by the pigs, the weighted pig lists and room construction.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Tezra::Run {

enum class PigType : int32_t { Grubling = 0, Golden = 1, Boss = 2 };
TEZRA_ENUM(PigType, Grubling, Golden, Boss)

}  // namespace Brask::Tezra::Run

namespace Brask::Tezra::Objects {

// Flags of the slot sizes a pig fits.
enum class PigSize : int32_t { Small = 1, Medium = 2, Large = 4, Boss = 8 };
TEZRA_FLAGS(PigSize, Small, Medium, Large, Boss)

}  // namespace Brask::Tezra::Objects
