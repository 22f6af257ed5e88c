#include "bootstrap/commons/helpers/TimeConversion.h"

#include <cmath>
#include <limits>

namespace Brask::Tezra::Commons {

int32_t TimeConversion::SecondsToMilliseconds(float seconds) {
    // The product in single precision, as the platform computes it.
    const double milliseconds = std::trunc(static_cast<double>(seconds * 1000.0f));
    // A cast of an out-of-range or NaN value is undefined in C++; clamp it instead.
    if (std::isnan(milliseconds)) return 0;
    if (milliseconds >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (milliseconds <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(milliseconds);
}

}  // namespace Brask::Tezra::Commons
