#pragma once
// Sum, average, median and mode of a sequence of FixedPoint values. Sums
// clamp at each step as the operators do; a mean is the exact sum divided
// and rounded as the FixedPoint division rounds (nearest raw unit, ties away
// from zero), so large values do not distort it. Average, Median and Mode of
// an empty sequence raise InvalidOperationException ("Sequence contains no
// elements."). Thread-safe, no state.

#include <span>

#include "commons/math/FixedPoint.h"

namespace Brask::Commons::System::Math {

class FixedPointEnumerableExtensions {
public:
    // Zero for an empty sequence; saturates at MaxValue and MinValue on the way.
    static FixedPoint Sum(std::span<const FixedPoint> source);
    static FixedPoint Average(std::span<const FixedPoint> source);
    // The mean of the two middle values of the sorted sequence (the middle
    // value itself for an odd count).
    static FixedPoint Median(std::span<const FixedPoint> source);
    // The most frequent value; among equally frequent ones, the first to appear.
    static FixedPoint Mode(std::span<const FixedPoint> source);
};

}  // namespace Brask::Commons::System::Math
