#pragma once

#include <cstdint>

namespace Brask::Tezra::Commons {

class TimeConversion {
public:
    TimeConversion() = delete;
    // Truncated toward zero; values beyond the 32-bit range saturate.
    static int32_t SecondsToMilliseconds(float seconds);
};

}  // namespace Brask::Tezra::Commons
