/*
 * Provides the scalar maths on which the vector, colour and box code can build. The wrappers over
 * the standard library compute in double and narrow once to float. The angle functions all rest on
 * Repeat, which wraps a difference into one turn before the shorter direction is picked, and they
 * return angles that are not wrapped again. The short SmoothDamp forms fill in the frame time and
 * end in the one full overload, whose state between calls is the caller's velocity variable.
 */
#include "engine/math/Mathf.h"

#include "engine/Time.h"

#include <cmath>

namespace Engine {

namespace {

// The platform's (int) cast of a double: truncation, with the "integer
// indefinite" value for NaN and out-of-range input instead of undefined
// behaviour.
int32_t TruncateToInt32(double value) {
    // The lower limit is one below INT32_MIN because truncation moves towards zero: -2147483648.5
    // still becomes -2147483648. NaN fails both comparisons and takes the early return.
    if (!(value > -2147483649.0 && value < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

}  // namespace

float Mathf::Sin(float f) { return static_cast<float>(std::sin(static_cast<double>(f))); }
float Mathf::Cos(float f) { return static_cast<float>(std::cos(static_cast<double>(f))); }
float Mathf::Tan(float f) { return static_cast<float>(std::tan(static_cast<double>(f))); }
float Mathf::Asin(float f) { return static_cast<float>(std::asin(static_cast<double>(f))); }
float Mathf::Acos(float f) { return static_cast<float>(std::acos(static_cast<double>(f))); }
float Mathf::Atan(float f) { return static_cast<float>(std::atan(static_cast<double>(f))); }
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) { return static_cast<float>(std::sqrt(static_cast<double>(f))); }

int32_t Mathf::Abs(int32_t value) {
    // The most negative value has no positive counterpart; it stays as it is
    // rather than overflowing.
    if (value == std::numeric_limits<int32_t>::min()) return value;
    return value < 0 ? -value : value;
}

// Comparisons with NaN are false, so a NaN later in the list is skipped, while one in first place
// stays as the result. The other float list overload behaves the same way.
float Mathf::Min(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) {
        if (v < result) result = v;
    }
    return result;
}

int32_t Mathf::Min(std::initializer_list<int32_t> values) {
    if (values.size() == 0) return 0;
    int32_t result = *values.begin();
    for (int32_t v : values) {
        if (v < result) result = v;
    }
    return result;
}

float Mathf::Max(std::initializer_list<float> values) {
    if (values.size() == 0) return 0.0f;
    float result = *values.begin();
    for (float v : values) {
        if (v > result) result = v;
    }
    return result;
}

int32_t Mathf::Max(std::initializer_list<int32_t> values) {
    if (values.size() == 0) return 0;
    int32_t result = *values.begin();
    for (int32_t v : values) {
        if (v > result) result = v;
    }
    return result;
}

float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float power) { return static_cast<float>(std::exp(static_cast<double>(power))); }
float Mathf::Log(float f) { return static_cast<float>(std::log(static_cast<double>(f))); }
float Mathf::Log(float f, float p) {
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(p)));
}
float Mathf::Log10(float f) { return static_cast<float>(std::log10(static_cast<double>(f))); }
float Mathf::Ceil(float f) { return static_cast<float>(std::ceil(static_cast<double>(f))); }
float Mathf::Floor(float f) { return static_cast<float>(std::floor(static_cast<double>(f))); }

float Mathf::Round(float f) {
    double d = static_cast<double>(f);
    // The sum is taken in double because 0.49999997f + 0.5f would round up to 1 in float. For 2.5
    // this gives 3, a tie with an odd result, which the next step lowers to 2; 3.5 gives 4 and
    // stays.
    double r = std::floor(d + 0.5);
    // A tie rounds to the even neighbour.
    if (r - d == 0.5 && std::fmod(r, 2.0) != 0.0) r -= 1.0;
    return static_cast<float>(r);
}

int32_t Mathf::CeilToInt(float f) { return TruncateToInt32(std::ceil(static_cast<double>(f))); }
int32_t Mathf::FloorToInt(float f) { return TruncateToInt32(std::floor(static_cast<double>(f))); }
int32_t Mathf::RoundToInt(float f) {
    if (std::isnan(f)) return std::numeric_limits<int32_t>::min();
    return TruncateToInt32(static_cast<double>(Round(f)));
}

float Mathf::Clamp(float value, float min, float max) {
    if (value < min) {
        value = min;
    } else if (value > max) {
        value = max;
    }
    return value;
}

int32_t Mathf::Clamp(int32_t value, int32_t min, int32_t max) {
    if (value < min) {
        value = min;
    } else if (value > max) {
        value = max;
    }
    return value;
}

// NaN passes both tests and is returned unchanged.
float Mathf::Clamp01(float value) {
    if (value < 0.0f) return 0.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

// From 350 to 10 the wrapped difference is 20, so t = 0.5 returns 360, not 0.
float Mathf::LerpAngle(float a, float b, float t) {
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

// The distance test comes first so that the last step lands exactly on the target. A negative
// maxDelta fails it and moves away from the target.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Unwraps the target to lie within half a turn of current: from 350 to 10 it becomes 370, and
    // a maxDelta of 5 returns 355. The early return above hands back the target as the caller
    // wrote it.
    target = current + delta;
    return MoveTowards(current, target, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends; t = 0.25 becomes 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

// The sign is taken off first, since Pow of a negative base with a fractional exponent is NaN, and
// put back at the end. Magnitudes above absmax pass through uncurved. With absmax 1 and gamma 2,
// -0.5 gives -0.25.
float Mathf::Gamma(float value, float absmax, float gamma) {
    bool negative = value < 0.0f;
    float absval = Abs(value);
    if (absval > absmax) return negative ? -absval : absval;
    float result = Pow(absval / absmax, gamma) * absmax;
    return negative ? -result : result;
}

bool Mathf::Approximately(float a, float b) {
    // The comparison is strict, so the denormal floor is what lets two zeros count as equal. At
    // magnitude 1000 the tolerance is about 0.001.
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Infinity, Time::DeltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Without elapsed time nothing moves; the overshoot correction below would
    // otherwise divide by zero and leave a NaN velocity.
    if (!(deltaTime > 0.0f)) return current;
    // Keeps the division for omega away from zero.
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // A rational approximation of e^-x: x = 1 gives about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    // Limiting the distance limits the speed. The target is then moved to match the shortened
    // distance, which is why originalTo keeps the real one for the overshoot test. An infinite
    // maxSpeed leaves the distance as it is.
    change = Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // The output has just been set to originalTo, so the velocity becomes zero.
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, Infinity, Time::DeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed) {
    return SmoothDampAngle(current, target, currentVelocity, smoothTime, maxSpeed, Time::DeltaTime());
}

float Mathf::SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                             float deltaTime) {
    // Aims at the equivalent angle nearest to current, so the damping takes the shorter way and
    // its overshoot test compares values on one continuous scale.
    target = current + DeltaAngle(current, target);
    return SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Floor, unlike truncation, wraps negative input upwards: Repeat(-30, 360) is 330. The clamp
// catches rounding that would land just outside the range.
float Mathf::Repeat(float t, float length) { return Clamp(t - Floor(t / length) * length, 0.0f, length); }

// With length 3, t = 4 is past the turning point and comes back as 3 - |4 - 3| = 2.
float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

float Mathf::InverseLerp(float a, float b, float value) {
    // The test avoids dividing by zero. A descending range works too: a = 10, b = 0 and value 7.5
    // give 0.25.
    if (a != b) return Clamp01((value - a) / (b - a));
    return 0.0f;
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20. Exactly 180 stays positive.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

int32_t Mathf::NextPowerOfTwo(int32_t value) {
    // Subtracting one first lets a power of two map to itself. The shifts then copy the highest
    // set bit into every lower bit: 5 becomes 4, then 7, then 8. Unsigned arithmetic lets 0 wrap
    // to all ones and back to 0.
    uint32_t v = static_cast<uint32_t>(value) - 1u;
    v |= v >> 16;
    v |= v >> 8;
    v |= v >> 4;
    v |= v >> 2;
    v |= v >> 1;
    return static_cast<int32_t>(v + 1u);
}

int32_t Mathf::ClosestPowerOfTwo(int32_t value) {
    int32_t next = NextPowerOfTwo(value);
    int32_t previous = static_cast<int32_t>(static_cast<uint32_t>(next) >> 1);
    // The strict comparison sends ties upwards: 6 lies midway between 4 and 8 and gives 8, while 5
    // gives 4. The differences are taken in 64 bits so they cannot overflow.
    if (static_cast<int64_t>(value) - previous < static_cast<int64_t>(next) - value) return previous;
    return next;
}

}  // namespace Engine
