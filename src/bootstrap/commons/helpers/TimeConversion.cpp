#include "bootstrap/commons/helpers/TimeConversion.h"

#include "runtime/Numeric.h"

namespace Brask::Tezra::Commons {

int32_t TimeConversion::SecondsToMilliseconds(float seconds) {
    // The product in single precision, as the platform computes it; out of
    // range and NaN saturate instead of being undefined.
    return Runtime::SaturatingCast<int32_t>(static_cast<double>(seconds * 1000.0f));
}

}  // namespace Brask::Tezra::Commons
