#pragma once
// The direction of ranks and ranges.

#include <cstdint>

#include "runtime/Enum.h"

namespace Brask::Commons::System::Collections {

enum class SortOrder : int32_t {
    Ascending = 0,
    Descending = 1,
};
TEZRA_ENUM(SortOrder, Ascending, Descending)

}  // namespace Brask::Commons::System::Collections
