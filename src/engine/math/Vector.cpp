/*
 * Computes the lengths, directions, angles, projections and eased motion of float vectors; the
 * plain arithmetic they build on is inline in the header. The three vector kinds repeat the same
 * patterns component by component: Normalized and Distance go through Magnitude, and Lerp clamps
 * its factor before handing over to LerpUnclamped. Nothing is stored here between calls. The one
 * piece of running state is the velocity that SmoothDamp takes by reference, which the caller
 * keeps and passes back on the next step.
 */
#include "engine/math/Vector.h"

#include "engine/Time.h"
#include "engine/math/Mathf.h"
#include "runtime/Exception.h"

#include <cmath>

namespace Engine {

namespace {

// Vectors no longer than this have no usable direction, so Normalized returns zero rather than
// magnifying rounding noise.
constexpr float kNormalizeThreshold = 1e-5f;
// Below this product of squared lengths an angle is reported as 0.
constexpr float kEpsilonNormalSqrt = 1e-15f;

// Being noreturn, it lets the index operators end their default case here without returning a
// value.
[[noreturn]] void VectorThrowBadIndex(const char* type) {
    throw Runtime::ArgumentOutOfRangeException("index", std::string("Invalid ") + type + " index!");
}

// The critically damped spring both vector kinds share.
template <class V>
V SmoothDampOf(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    // The negated test also catches NaN. On this early return the velocity stays untouched, and
    // the division by deltaTime further down cannot meet a zero.
    if (!(deltaTime > 0.0f)) return current;
    // The floor keeps omega finite: a smoothTime of 0 gives 2 / 0.0001 = 20000.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates e to the power -x, the decay over this step. With smoothTime 0.5 and deltaTime
    // 0.25, omega is 4, x is 1 and the result is 1 / 2.715, about 0.368.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    V change = current - target;
    // The real goal is kept because target is overwritten below, and the overshoot test needs the
    // unmodified one.
    V originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    float maxChangeSq = maxChange * maxChange;
    float sqDist = change.SqrMagnitude();
    // Limits the length of the offset, not each component, so its direction survives. With an
    // infinite maxSpeed the comparison is false and the offset passes unchanged.
    if (sqDist > maxChangeSq) change = change / std::sqrt(sqDist) * maxChange;
    // Moves the spring's goal to match the limited offset; when nothing was limited this is the
    // original target again, up to rounding.
    target = current - change;
    // Must be taken from the old velocity, before the next line replaces it; both the new velocity
    // and the output use it.
    V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * exp;
    V output = target + (change + temp) * exp;
    V origMinusCurrent = originalTo - current;
    V outMinusOrig = output - originalTo;
    // A positive dot product means the output has passed the goal as seen from current. It then
    // lands exactly on the goal, and the velocity works out as zero, so the next call starts at
    // rest.
    if (V::Dot(origMinusCurrent, outMinusOrig) > 0.0f) {
        output = originalTo;
        currentVelocity = (output - originalTo) / deltaTime;
    }
    return output;
}

}  // namespace

// Vector2 ---------------------------------------------------------------------

float Vector2::operator[](int32_t index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            VectorThrowBadIndex("Vector2");
    }
}

// Returns a reference, so v[1] = 2 writes y.
float& Vector2::operator[](int32_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        default:
            VectorThrowBadIndex("Vector2");
    }
}

float Vector2::Magnitude() const { return std::sqrt(x * x + y * y); }

Vector2 Vector2::Normalized() const {
    float magnitude = Magnitude();
    // For (3, 4) the magnitude is 5 and the result (0.6, 0.8).
    if (magnitude > kNormalizeThreshold) return *this / magnitude;
    return Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    Vector2 toVector = target - current;
    float sqDist = toVector.SqrMagnitude();
    // The zero test prevents 0 / 0 below. The sign test is needed because squaring hides the sign:
    // a negative delta must not count as reaching the target, it moves away from it.
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    // From (0, 0) to (3, 4) with a delta of 2, dist is 5 and the step is (1.2, 1.6).
    return current + toVector / dist * maxDistanceDelta;
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    // The root of the two squared lengths multiplied is the product of the lengths, found with one
    // square root instead of two.
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    // Rounding can push the cosine of parallel vectors slightly past 1, where acos would return
    // NaN.
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    float unsignedAngle = Angle(from, to);
    // The z component of the cross product: from (1, 0) to (0, 1) gives 1, hence +90. For opposite
    // vectors it is zero and Mathf::Sign of zero settles the sign of the 180.
    float sign = Mathf::Sign(from.x * to.y - from.y * to.x);
    return unsignedAngle * sign;
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    float sqrMagnitude = vector.SqrMagnitude();
    // Comparing squares avoids a root for vectors already short enough. maxLength should not be
    // negative, since its square drops the sign.
    if (sqrMagnitude > maxLength * maxLength) {
        float magnitude = std::sqrt(sqrMagnitude);
        return vector / magnitude * maxLength;
    }
    return vector;
}

Vector2 Vector2::Min(Vector2 a, Vector2 b) { return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)}; }
Vector2 Vector2::Max(Vector2 a, Vector2 b) { return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)}; }

Vector2 Vector2::Reflect(Vector2 inDirection, Vector2 inNormal) {
    // Mirrors correctly only for a unit normal. Direction (1, -1) with normal (0, 1) gives a
    // factor of 2 and the result (1, 1).
    float factor = -2.0f * Dot(inNormal, inDirection);
    return {factor * inNormal.x + inDirection.x, factor * inNormal.y + inDirection.y};
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Time::DeltaTime());
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Vector3 ---------------------------------------------------------------------

float Vector3::operator[](int32_t index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            VectorThrowBadIndex("Vector3");
    }
}

float& Vector3::operator[](int32_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        default:
            VectorThrowBadIndex("Vector3");
    }
}

float Vector3::Magnitude() const { return std::sqrt(x * x + y * y + z * z); }

Vector3 Vector3::Normalized() const {
    float magnitude = Magnitude();
    if (magnitude > kNormalizeThreshold) return *this / magnitude;
    return Zero();
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    Vector3 toVector = target - current;
    float sqDist = toVector.SqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + toVector / dist * maxDistanceDelta;
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < kEpsilonNormalSqrt) return 0.0f;
    float dot = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(dot) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    float unsignedAngle = Angle(from, to);
    Vector3 cross = Cross(from, to);
    // Only the direction of axis matters, not its length; reversing it flips the sign.
    float sign = Mathf::Sign(Dot(axis, cross));
    return unsignedAngle * sign;
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    float sqrMagnitude = vector.SqrMagnitude();
    if (sqrMagnitude > maxLength * maxLength) {
        float magnitude = std::sqrt(sqrMagnitude);
        return vector / magnitude * maxLength;
    }
    return vector;
}

Vector3 Vector3::Project(Vector3 vector, Vector3 onNormal) {
    float sqrMagnitude = Dot(onNormal, onNormal);
    // A near-zero normal has no direction to project on, and the division below would blow up.
    if (sqrMagnitude < Mathf::Epsilon) return Zero();
    float dot = Dot(vector, onNormal);
    // Dividing by the squared length lets onNormal have any usable length: (3, 4, 0) on (2, 0, 0)
    // gives a dot of 6, then (12, 0, 0) / 4 = (3, 0, 0).
    return onNormal * dot / sqrMagnitude;
}

Vector3 Vector3::ProjectOnPlane(Vector3 vector, Vector3 planeNormal) {
    float sqrMagnitude = Dot(planeNormal, planeNormal);
    // Without a usable normal there is no plane, so nothing is removed.
    if (sqrMagnitude < Mathf::Epsilon) return vector;
    float dot = Dot(vector, planeNormal);
    // Subtracts what Project would return: (3, 4, 0) with normal (2, 0, 0) leaves (0, 4, 0).
    return vector - planeNormal * dot / sqrMagnitude;
}

Vector3 Vector3::Reflect(Vector3 inDirection, Vector3 inNormal) {
    float factor = -2.0f * Dot(inNormal, inDirection);
    return factor * inNormal + inDirection;
}

Vector3 Vector3::Min(Vector3 a, Vector3 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
}

Vector3 Vector3::Max(Vector3 a, Vector3 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime) {
    return SmoothDamp(current, target, currentVelocity, smoothTime, Mathf::Infinity, Time::DeltaTime());
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime, float maxSpeed,
                            float deltaTime) {
    return SmoothDampOf(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

// Vector4 ---------------------------------------------------------------------

float Vector4::operator[](int32_t index) const {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            VectorThrowBadIndex("Vector4");
    }
}

float& Vector4::operator[](int32_t index) {
    switch (index) {
        case 0:
            return x;
        case 1:
            return y;
        case 2:
            return z;
        case 3:
            return w;
        default:
            VectorThrowBadIndex("Vector4");
    }
}

// w counts towards the length like the other three components.
float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    float magnitude = Magnitude();
    if (magnitude > kNormalizeThreshold) return *this / magnitude;
    return Zero();
}

float Vector4::Distance(Vector4 a, Vector4 b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(Vector4 a, Vector4 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector4 Vector4::MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta) {
    Vector4 toVector = target - current;
    float sqDist = toVector.SqrMagnitude();
    if (sqDist == 0.0f || (maxDistanceDelta >= 0.0f && sqDist <= maxDistanceDelta * maxDistanceDelta)) return target;
    float dist = std::sqrt(sqDist);
    return current + toVector / dist * maxDistanceDelta;
}

Vector4 Vector4::Min(Vector4 a, Vector4 b) {
    return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
}

Vector4 Vector4::Max(Vector4 a, Vector4 b) {
    return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
}

}  // namespace Engine
