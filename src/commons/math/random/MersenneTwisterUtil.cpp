/*
 * Turns raw draws into bounded integers and fractions by pure arithmetic, checking the bounds
 * before using them.
 */
#include "commons/math/random/MersenneTwisterUtil.h"

#include "runtime/Exception.h"

namespace Brask::Commons::System::Math::Random {

namespace {

[[noreturn]] void ThrowMinAboveMax() {
    throw Runtime::ArgumentOutOfRangeException("minValue", "minValue can not be bigger than maxValue");
}

}  // namespace

int32_t MersenneTwisterUtil::Next(int32_t minValue, int32_t maxValue, uint32_t r) {
    Validate(minValue, maxValue);
    // Widened first because the difference can exceed int32_t: the full range gives 4294967295.
    // With bounds 10 and 20 and r = 0x80000000, the width is 10, the offset 5 and the result 15.
    const auto width = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - static_cast<int64_t>(minValue));
    // width < 2^32, so the product fits and the offset is below the width.
    const auto offset = static_cast<int64_t>((static_cast<uint64_t>(r) * width) >> 32);
    return static_cast<int32_t>(minValue + offset);
}

void MersenneTwisterUtil::Validate(int32_t minValue, int32_t maxValue) {
    if (maxValue < minValue) ThrowMinAboveMax();
}

int64_t MersenneTwisterUtil::Next(int64_t minValue, int64_t maxValue, uint64_t r) {
    if (maxValue < minValue) ThrowMinAboveMax();
    // Unsigned subtraction wraps to the true distance even where the signed one would overflow; -5
    // to 5 gives 10.
    uint64_t width = static_cast<uint64_t>(maxValue) - static_cast<uint64_t>(minValue);
    // Equal bounds would otherwise divide by zero.
    if (width == 0) width = 1;
    return static_cast<int64_t>(static_cast<uint64_t>(minValue) + r % width);
}

double MersenneTwisterUtil::UInt32ToDouble(uint32_t x) { return static_cast<double>(x) * (1.0 / 4294967296.0); }

double MersenneTwisterUtil::UInt64ToDouble(uint64_t x) {
    return static_cast<double>(x >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace Brask::Commons::System::Math::Random
