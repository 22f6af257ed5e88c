#include "commons/system/DoubleExtensions.h"

#include <cmath>

namespace Brask::Commons::System {

// Written as "difference within tolerance" so that a NaN, which fails every
// comparison, answers false.
bool DoubleExtensions::ApproximatelyEqual(double x, double y) { return std::fabs(x - y) <= 1e-15; }

bool FloatExtensions::ApproximatelyEqual(float x, float y) { return std::fabs(x - y) <= 1e-6f; }

}  // namespace Brask::Commons::System
