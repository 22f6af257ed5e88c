#pragma once
// Equality within a fixed absolute tolerance: 1e-15 for doubles, 1e-6 for
// floats. A NaN operand is never equal. Thread-safe, no state.

namespace Brask::Commons::System {

class DoubleExtensions {
public:
    static bool ApproximatelyEqual(double x, double y);
};

class FloatExtensions {
public:
    static bool ApproximatelyEqual(float x, float y);
};

}  // namespace Brask::Commons::System
