#pragma once
// GUIDs of integers: the 64-bit two's-complement value in little-endian order
// in bytes 0 to 7, bytes 8 to 15 zero. So 1 gives
// 00000001-0000-0000-0000-000000000000 and -1 gives
// ffffffff-ffff-ffff-0000-000000000000. Thread-safe, no state.

#include <cstdint>

#include "runtime/Guid.h"

namespace Brask::Commons::System {

class IntExtensions {
public:
    // Sign-extended to 64 bits first.
    static Runtime::Guid AsGuid(int32_t value);
};

class LongExtensions {
public:
    static Runtime::Guid AsGuid(int64_t value);
};

}  // namespace Brask::Commons::System
