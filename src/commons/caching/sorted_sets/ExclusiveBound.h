#pragma once
// Which ends of a score range are left out of it.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Commons::System::Caching::SortedSets {

enum class ExclusiveBound : int32_t {
    None = 0,  // both ends included
    Start = 1,
    Stop = 2,
    BothStartAndStop = 3,
};
TEZRA_ENUM(ExclusiveBound, None, Start, Stop, BothStartAndStop)

}  // namespace Brask::Commons::System::Caching::SortedSets
