#pragma once
// Scalar helpers with the engine's semantics: single precision throughout,
// clamped interpolation, angles in degrees, and rounding that sends halves to
// the even neighbour.

#include <cstdint>
#include <initializer_list>
#include <limits>

namespace Engine {

struct Mathf {
    static constexpr float PI = 3.14159274f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal), not a comparison tolerance:
    // use Approximately for that.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    static int32_t Abs(int32_t value);
    static float Min(float a, float b) { return a < b ? a : b; }
    static int32_t Min(int32_t a, int32_t b) { return a < b ? a : b; }
    // 0 for an empty list.
    static float Min(std::initializer_list<float> values);
    static int32_t Min(std::initializer_list<int32_t> values);
    static float Max(float a, float b) { return a > b ? a : b; }
    static int32_t Max(int32_t a, int32_t b) { return a > b ? a : b; }
    static float Max(std::initializer_list<float> values);
    static int32_t Max(std::initializer_list<int32_t> values);
    static float Pow(float f, float p);
    static float Exp(float power);
    static float Log(float f);
    static float Log(float f, float p);
    static float Log10(float f);
    static float Ceil(float f);
    static float Floor(float f);
    // Halves go to the even neighbour: Round(2.5) is 2, Round(3.5) is 4.
    static float Round(float f);
    // The Int variants convert as the platform's truncating cast does: a NaN
    // or a value outside the 32-bit range gives INT32_MIN.
    static int32_t CeilToInt(float f);
    static int32_t FloorToInt(float f);
    static int32_t RoundToInt(float f);
    // 1 for zero and positive values, -1 for negative ones.
    static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static float Clamp(float value, float min, float max);
    static int32_t Clamp(int32_t value, int32_t min, int32_t max);
    static float Clamp01(float value);
    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Interpolates along the shorter way round the circle.
    static float LerpAngle(float a, float b, float t);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);
    static float Gamma(float value, float absmax, float gamma);
    // Equal within a millionth of the larger magnitude (or a few denormals
    // near zero).
    static bool Approximately(float a, float b);
    // Critically damped approach of `target`; `currentVelocity` carries the
    // state between calls. The short forms use Time::DeltaTime(). A time step
    // of zero or less leaves value and velocity as they are.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed);
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed);
    static float SmoothDampAngle(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                                 float deltaTime);
    // t wrapped into [0, length].
    static float Repeat(float t, float length);
    // t bounced between 0 and length.
    static float PingPong(float t, float length);
    // Where value lies between a and b, clamped to [0, 1]; 0 when a equals b.
    static float InverseLerp(float a, float b, float value);
    // The shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static bool IsPowerOfTwo(int32_t value) { return (value & (value - 1)) == 0; }
    static int32_t NextPowerOfTwo(int32_t value);
    static int32_t ClosestPowerOfTwo(int32_t value);
};

}  // namespace Engine
