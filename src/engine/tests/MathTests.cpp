/*
 * Pins the engine's numeric value types to fixed results: scalar helpers, vectors, quaternions,
 * matrices, colours, rectangles and boxes. The tests use no fixture and build their inputs on the
 * spot; tables of cases stream the input into the failure message. Two sorts of equality are in
 * play: EXPECT_EQ on plain floats is exact, while on vectors it goes through the type's own
 * operator, which has a tolerance. The short form of SmoothDamp is the exception to this
 * independence, since it reads the engine's frame time and so relies on no frame having run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/EngineLoop.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector.h"
#include "engine/math/VectorInt.h"
#include "runtime/Exception.h"

using namespace Engine;

namespace {

// Each input goes through all three roundings at once, so a rounding mode that leaks from one into
// another shows up. An exact half goes to the even side: 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2
// again.
TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float value;
        int32_t round;
        int32_t floor;
        int32_t ceil;
    };
    // The negative rows tell flooring from truncation: -0.2 floors to -1 and has a ceiling of 0.
    // The value 2.4999 lies just below a half, so it must go down by nearness and not by the even
    // rule.
    const Case cases[] = {
        {0.5f, 0, 0, 1},     {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3}, {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1},
        {-2.5f, -2, -3, -2}, {2.4999f, 2, 2, 3}, {3.0f, 3, 3, 3}, {-0.2f, 0, -1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
        EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
        EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
        // Round answers a float. For -0.5 a result of negative zero would also pass, because -0.0f
        // == 0.0f.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.round)) << c.value;
    }
    // Out of range and NaN give the platform's "integer indefinite" value.
    EXPECT_EQ(Mathf::RoundToInt(3e9f), std::numeric_limits<int32_t>::min());
    // NaN makes every ordered comparison false, so a range check written as "too small or too
    // large" would let it through to the conversion.
    EXPECT_EQ(Mathf::FloorToInt(std::numeric_limits<float>::quiet_NaN()), std::numeric_limits<int32_t>::min());
}

TEST(Mathf, ClampLerpAndTheirInverse) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-1, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    // Lerp holds its factor within 0 to 1 and the unclamped form does not: with a factor of 2
    // between 2 and 4, the first stops at 4 and the second goes on to 2 + 2 * 2 = 6.
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    // The share of the way from 2 to 4: (3 - 2) / (4 - 2) = 0.5. The value 9 would give 3.5 and is
    // held at 1.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends leave a range of zero to divide by; the answer is then 0, not NaN or infinity.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 9.0f), 0.0f);
    // The step is a size without a sign, so it works in both directions, and it ends at the
    // target: 9 plus 3 gives 10, not 12.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(9.0f, 10.0f, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // Zero counts as positive, so callers cannot use Sign to detect zero.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.1f), -1.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({3, 7, 2}), 7);
    // An empty list answers 0 and does not fail. The list type is spelled out because bare braces
    // name no element type.
    EXPECT_EQ(Mathf::Max(std::initializer_list<float>{}), 0.0f);
}

TEST(Mathf, AnglesWrapAndPingPongBounces) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 5.0f), 2.0f);
    // Repeat wraps into the range from 0 up to the length also for negative input: -1 in 5 gives
    // 4, where std::fmod would give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 5.0f), 4.0f);
    // The value runs up to the length and back down, a cycle of twice the length. With length 2, 3
    // is one past the turn and gives 1; 5 is one into the next cycle and gives 1 too.
    EXPECT_FLOAT_EQ(Mathf::PingPong(3.0f, 2.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(5.0f, 2.0f), 1.0f);
    // The shorter way round is taken: 350 - 10 = 340 degrees forwards is the same turn as 20
    // backwards.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    // At exactly half a turn both ways are equally long, and the positive one is the answer.
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(0.0f, 180.0f), 180.0f);
    // The result is not wrapped back: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::Deg2Rad * 180.0f, Mathf::PI);
}

// The allowance grows with the larger operand. Around 1 it is about 1e-6, so 5e-7 passes and 1e-5
// fails; around a million it is about 1, so a gap of 0.5 passes.
TEST(Mathf, ApproximatelyAllowsAMillionthOfTheMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    // Next to zero a relative allowance shrinks to nothing, so a tiny absolute one has to take
    // over. It covers Epsilon but not 1e-30.
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    // Were Epsilon zero, the comparison of 0 with Epsilon above would pass without testing
    // anything.
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

// The velocity is passed by reference and carries the motion from call to call, so one variable
// must serve the whole run. The 200 steps of 0.02 make 4 seconds, more than thirteen times the
// smoothing time of 0.3.
TEST(Mathf, SmoothDampApproachesWithoutOvershootAndStandsStillWithoutTime) {
    float velocity = 0.0f;
    float value = 0.0f;
    for (int i = 0; i < 200; ++i) {
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 0.02f);
        // Checked at every step, because an overshoot that swings back would not show in the final
        // value.
        EXPECT_LE(value, 10.0f);
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);

    // With a time step of zero, a velocity worked out as distance over time would divide by zero.
    // Value and velocity must both come back untouched.
    velocity = 2.0f;
    EXPECT_EQ(Mathf::SmoothDamp(5.0f, 5.0f, velocity, 0.3f, Mathf::Infinity, 0.0f), 5.0f);
    EXPECT_EQ(velocity, 2.0f);
    // The short form reads the frame's delta time, which is 0 before any frame.
    EXPECT_EQ(Mathf::SmoothDamp(1.0f, 5.0f, velocity, 0.3f), 1.0f);
}

TEST(Mathf, PowersOfTwo) {
    EXPECT_TRUE(Mathf::IsPowerOfTwo(64));
    EXPECT_FALSE(Mathf::IsPowerOfTwo(65));
    // The smallest power of two that is not below the input, so a power of two answers itself.
    EXPECT_EQ(Mathf::NextPowerOfTwo(65), 128);
    EXPECT_EQ(Mathf::NextPowerOfTwo(64), 64);
    // 70 is 6 above 64 and 58 below 128, so it goes down; 100 is 36 above 64 and 28 below 128, so
    // it goes up.
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(70), 64);
    EXPECT_EQ(Mathf::ClosestPowerOfTwo(100), 128);
}

// The == operator forgives a difference of about 1e-6 in a component but not one of 1e-4. Other
// tests lean on this when they compare computed vectors with EXPECT_EQ.
TEST(Vectors, EqualityHasATolerance) {
    EXPECT_EQ(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.000001f));
    EXPECT_NE(Vector3(1.0f, 2.0f, 3.0f), Vector3(1.0f, 2.0f, 3.0001f));
    // Equals is the exact comparison: the same pair that == accepts above is refused here.
    EXPECT_FALSE(Vector3(1.0f, 2.0f, 3.0f).Equals(Vector3(1.0f, 2.0f, 3.000001f)));
    EXPECT_EQ(Vector2(1.0f, 1.0f), Vector2(1.000001f, 1.0f));
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 1.0f), Vector4(0.0f, 0.0f, 0.0f, 1.000001f));
}

// The vector (3, 4, 0) has length 5, which keeps the expected numbers simple: its direction is
// (0.6, 0.8, 0).
TEST(Vectors, ArithmeticLengthsAndNormalising) {
    Vector3 v(3.0f, 4.0f, 0.0f);
    EXPECT_FLOAT_EQ(v.Magnitude(), 5.0f);
    EXPECT_FLOAT_EQ(v.SqrMagnitude(), 25.0f);
    EXPECT_EQ(v.Normalized(), Vector3(0.6f, 0.8f, 0.0f));
    // A vector this short is treated as having no direction; the zero vector comes back instead of
    // a unit vector.
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::Zero());
    // The order of the operands matters: swapped, the product would point the other way.
    EXPECT_EQ(Vector3::Cross(Vector3::Right(), Vector3::Up()), Vector3::Forward());
    EXPECT_FLOAT_EQ(Vector3::Dot(v, Vector3::Up()), 4.0f);
    EXPECT_EQ(v * 2.0f, Vector3(6.0f, 8.0f, 0.0f));
    EXPECT_EQ(-v / 2.0f, Vector3(-1.5f, -2.0f, 0.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3::Zero(), v), 5.0f);
    // The factor is clamped as in the scalar Lerp, so 2 gives v and not twice v.
    EXPECT_EQ(Vector3::Lerp(Vector3::Zero(), v, 2.0f), v);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::Zero(), v, 1.0f), Vector3(0.6f, 0.8f, 0.0f));
    EXPECT_EQ(Vector3::ClampMagnitude(v, 1.0f), Vector3(0.6f, 0.8f, 0.0f));
    // The part along an axis and the part in the plane across it add up to the vector again: (3,
    // 0, 0) + (0, 4, 0) = v.
    EXPECT_EQ(Vector3::Project(v, Vector3::Right()), Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::Right()), Vector3(0.0f, 4.0f, 0.0f));
    // Twice the part along the normal is taken away: that part is -1, so (1, -1, 0) becomes (1, -1
    // + 2, 0).
    EXPECT_EQ(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::Up()), Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vector3::Scale(v, Vector3(2.0f, 0.5f, 1.0f)), Vector3(6.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vector3::Min(v, Vector3(5.0f, 1.0f, -1.0f)), Vector3(3.0f, 1.0f, -1.0f));
    EXPECT_FLOAT_EQ(v[1], 4.0f);
    // The valid indices are 0 to 2. The cast marks the result as unused on purpose.
    EXPECT_THROW((void)v[3], Runtime::ArgumentOutOfRangeException);

    // Both conversions are implicit, so z can vanish without a cast in sight; going back up, z is
    // 0 and not the value it had.
    Vector2 flat = v;
    EXPECT_EQ(flat, Vector2(3.0f, 4.0f));
    Vector3 lifted = Vector2(1.0f, 2.0f);
    EXPECT_EQ(lifted, Vector3(1.0f, 2.0f, 0.0f));
    // A quarter turn counter-clockwise: (x, y) becomes (-y, x).
    EXPECT_EQ(Vector2::Perpendicular(Vector2::Right()), Vector2::Up());
    // This product goes component by component; it is not a dot product.
    EXPECT_EQ(Vector2(2.0f, 3.0f) * Vector2(4.0f, 5.0f), Vector2(8.0f, 15.0f));
}

TEST(Vectors, AnglesAreUnsignedOrSignedByTheTurningSense) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Up()), 90.0f);
    // A zero vector has no direction; the answer is 0 and not the NaN that dividing by its length
    // would bring.
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::Right(), Vector3::Zero()), 0.0f);
    // The sign comes from the side on which the cross product lies: right cross forward is (0, -1,
    // 0), which is against the up axis, so the angle is negative.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::Right(), Vector3::Forward(), Vector3::Up()), -90.0f);
    // In the plane counter-clockwise is positive, and swapping the two vectors flips the sign.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Right(), Vector2::Up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::Up(), Vector2::Right()), -90.0f);
}

TEST(Vectors, SmoothDampReachesTheTarget) {
    Vector2 velocity;
    Vector2 value;
    // 300 steps of 0.02 make 6 seconds, thirty times the smoothing time, so what is left of the
    // way falls within the tolerance of ==.
    for (int i = 0; i < 300; ++i) value = Vector2::SmoothDamp(value, {3.0f, 4.0f}, velocity, 0.2f, 100.0f, 0.02f);
    EXPECT_EQ(value, Vector2(3.0f, 4.0f));
}

TEST(Vectors, IntegerVectorsDivideByTruncationAndRefuseZero) {
    // Division drops the fraction towards zero: -7 / 2 gives -3, while flooring would give -4.
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    EXPECT_THROW(Vector2Int(1, 1) / 0, Runtime::DivideByZeroException);
    // The smallest 32-bit integer has no positive counterpart. Its division by -1 does not fit,
    // and as a bare C++ division it would be undefined behaviour, hence a separate exception.
    EXPECT_THROW(Vector3Int(std::numeric_limits<int32_t>::min(), 0, 0) / -1, Runtime::OverflowException);
    EXPECT_EQ(Vector3Int(1, 2, 3) * 2, Vector3Int(2, 4, 6));
    // Halves go to the even neighbour as in Mathf: 2.5 gives 2 and 3.5 gives 4.
    EXPECT_EQ(Vector2Int::RoundToInt({2.5f, 3.5f}), Vector2Int(2, 4));
    EXPECT_EQ(Vector3Int::FloorToInt({-0.5f, 1.5f, 2.0f}), Vector3Int(-1, 1, 2));
    EXPECT_FLOAT_EQ(Vector2Int(3, 4).Magnitude(), 5.0f);
    EXPECT_EQ(Vector2Int(3, 4).SqrMagnitude(), 25);
    Vector2Int clamped(10, -10);
    // Clamp changes the vector in place, each component on its own: 10 comes down to 5 and -10
    // comes up to 0.
    clamped.Clamp({0, 0}, {5, 5});
    EXPECT_EQ(clamped, Vector2Int(5, 0));
    Vector2 widened = Vector2Int(1, 2);
    EXPECT_EQ(widened, Vector2(1.0f, 2.0f));
}

TEST(Quaternions, EulerAnglesTurnZThenXThenY) {
    EXPECT_EQ(Quaternion::Euler(0.0f, 90.0f, 0.0f) * Vector3::Forward(), Vector3::Right());
    // A positive turn about x tips the view downwards.
    EXPECT_EQ(Quaternion::Euler(90.0f, 0.0f, 0.0f) * Vector3::Forward(), Vector3::Down());
    EXPECT_EQ(Quaternion::Euler(0.0f, 0.0f, 90.0f) * Vector3::Right(), Vector3::Up());
    // z first, then x, then y.
    Quaternion combined = Quaternion::Euler(30.0f, 40.0f, 50.0f);
    // In a quaternion product the rightmost factor acts first, so the z turn stands last. Three
    // different angles are used so that another order would give another rotation.
    Quaternion manual = Quaternion::AngleAxis(40.0f, Vector3::Up()) * Quaternion::AngleAxis(30.0f, Vector3::Right()) *
                        Quaternion::AngleAxis(50.0f, Vector3::Forward());
    EXPECT_EQ(combined, manual);
}

// Angles read back need not be the ones put in, but they describe the same rotation, each within
// one turn from zero.
TEST(Quaternions, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    // -30 comes back as 330. A pitch of 100 goes past the vertical and comes back as a pitch of 80
    // seen from behind and upside down, hence the two half turns.
    const Case cases[] = {
        {{30.0f, 40.0f, 50.0f}, {30.0f, 40.0f, 50.0f}}, {{-30.0f, 0.0f, 0.0f}, {330.0f, 0.0f, 0.0f}},
        {{0.0f, -90.0f, 0.0f}, {0.0f, 270.0f, 0.0f}},   {{100.0f, 0.0f, 0.0f}, {80.0f, 180.0f, 180.0f}},
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        Vector3 euler = Quaternion::Euler(c.in).EulerAngles();
        EXPECT_NEAR(euler.x, c.out.x, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(euler.y, c.out.y, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
        EXPECT_NEAR(euler.z, c.out.z, 1e-3f) << c.in.x << "," << c.in.y << "," << c.in.z;
    }
    // Looking straight down is a gimbal lock: the angles still give the rotation back.
    Quaternion down = Quaternion::Euler(90.0f, 30.0f, 0.0f);
    // The rotations are compared and not the angles, because at a pitch of 90 degrees y and z turn
    // about the same line and many pairs of them fit.
    EXPECT_EQ(Quaternion::Euler(down.EulerAngles()), down);
}

TEST(Quaternions, ConstructionInversionAndInterpolation) {
    Quaternion q = Quaternion::AngleAxis(90.0f, Vector3::Up());
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::Identity());
    // A zero axis names no direction to turn about; the result is no rotation.
    EXPECT_EQ(Quaternion::AngleAxis(45.0f, Vector3::Zero()), Quaternion::Identity());
    EXPECT_FLOAT_EQ(Quaternion::Angle(Quaternion::Identity(), q), 90.0f);
    // The same rotation with all signs flipped does not compare equal.
    EXPECT_NE(Quaternion(-q.x, -q.y, -q.z, -q.w), q);
    // Flipping all four signs leaves the turn itself unchanged, so rotated vectors agree even
    // though the quaternions compare unequal.
    EXPECT_EQ(Quaternion(-q.x, -q.y, -q.z, -q.w) * Vector3::Forward(), q * Vector3::Forward());

    // Exactly halfway the normalised straight-line blend and the blend along the arc meet, so both
    // can be held against the same 45 degrees.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity(), q, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::Up()));
    EXPECT_EQ(Quaternion::Lerp(Quaternion::Identity(), q, 0.5f), Quaternion::AngleAxis(45.0f, Vector3::Up()));
    // The factor is clamped: 3 ends at q and does not turn on to 270 degrees.
    EXPECT_EQ(Quaternion::Slerp(Quaternion::Identity(), q, 3.0f), q);
    // The last argument is a limit in degrees: 30 of the 90 are taken.
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::Identity(), q, 30.0f), Quaternion::AngleAxis(30.0f, Vector3::Up()));

    Quaternion look = Quaternion::LookRotation(Vector3::Right());
    EXPECT_EQ(look * Vector3::Forward(), Vector3::Right());
    EXPECT_EQ(look * Vector3::Up(), Vector3::Up());
    EXPECT_EQ(Quaternion::LookRotation(Vector3::Zero()), Quaternion::Identity());
    // Looking along the up vector leaves the roll open, as the two directions span no plane. What
    // must still hold is that forward ends up on the wanted direction, so nothing else is checked.
    Quaternion upward = Quaternion::LookRotation(Vector3::Up(), Vector3::Up());
    EXPECT_EQ(upward * Vector3::Forward(), Vector3::Up());

    Vector3 from(1.0f, 1.0f, 0.0f);
    Vector3 to(0.0f, 0.0f, -2.0f);
    // The inputs are not of unit length: directions count and lengths do not, so both sides are
    // normalised for the comparison.
    EXPECT_EQ(Quaternion::FromToRotation(from, to) * from.Normalized(), to.Normalized());
    // Opposite vectors have a zero cross product and so give no axis. Any axis across them would
    // do, which is why the test checks where the vector lands and not the quaternion.
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::Right(), Vector3::Left()) * Vector3::Right(), Vector3::Left());

    float angle = 0.0f;
    Vector3 axis;
    // The way back from AngleAxis, with the angle in degrees.
    q.ToAngleAxis(angle, axis);
    EXPECT_FLOAT_EQ(angle, 90.0f);
    EXPECT_EQ(axis, Vector3::Up());
}

TEST(Matrices, TrsComposesAndInverts) {
    Matrix4x4 m = Matrix4x4::TRS({1.0f, 2.0f, 3.0f}, Quaternion::Euler(0.0f, 90.0f, 0.0f), {2.0f, 2.0f, 2.0f});
    // Scale, then turn, then move: (0, 0, 1) becomes (0, 0, 2), the quarter turn about y makes it
    // (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    EXPECT_EQ(m.MultiplyPoint3x4({0.0f, 0.0f, 1.0f}), Vector3(3.0f, 2.0f, 3.0f));
    // A direction is scaled and turned but not moved.
    EXPECT_EQ(m.MultiplyVector({0.0f, 0.0f, 1.0f}), Vector3(2.0f, 0.0f, 0.0f));
    EXPECT_EQ(m.MultiplyPoint({0.0f, 0.0f, 1.0f}), Vector3(3.0f, 2.0f, 3.0f));
    EXPECT_EQ(m.GetPosition(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(m * m.Inverse(), Matrix4x4::Identity());
    EXPECT_EQ(m.Inverse().MultiplyPoint3x4({3.0f, 2.0f, 3.0f}), Vector3(0.0f, 0.0f, 1.0f));
    // The volume factor: 2 * 2 * 2 = 8. The rotation contributes 1 and the translation nothing.
    EXPECT_FLOAT_EQ(m.Determinant(), 8.0f);
    // The right factor acts first, so the scale leaves the translation alone; the other way round
    // the x offset would become 2.
    EXPECT_EQ(Matrix4x4::Translate({1.0f, 0.0f, 0.0f}) * Matrix4x4::Scale({2.0f, 2.0f, 2.0f}),
              Matrix4x4::TRS({1.0f, 0.0f, 0.0f}, Quaternion::Identity(), {2.0f, 2.0f, 2.0f}));
    // A flattened axis cannot be undone. The answer is the zero matrix and no exception, so a
    // caller has to check for it.
    EXPECT_EQ(Matrix4x4::Scale({1.0f, 0.0f, 1.0f}).Inverse(), Matrix4x4::Zero());
    EXPECT_TRUE(Matrix4x4::Identity().IsIdentity());
    // Indices are row, then column. The x translation sits at (0, 3), so after transposing it is
    // found at (3, 0).
    EXPECT_FLOAT_EQ(m.Transpose()(3, 0), 1.0f);
    EXPECT_EQ(m.GetRow(0), Vector4(m(0, 0), m(0, 1), m(0, 2), m(0, 3)));
    EXPECT_THROW((void)m(4, 0), Runtime::ArgumentOutOfRangeException);
}

TEST(Colors, NamedColoursLerpAndBytes) {
    EXPECT_EQ(Color::Red(), Color(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(Color::Clear().a, 0.0f);
    // This yellow is not full red plus full green; its green part is a little below 1.
    EXPECT_FLOAT_EQ(Color::Yellow().g, 0.921568632f);
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 4.0f), Color::White());
    // Arithmetic treats alpha like the other channels and clamps nothing: half of red is half
    // transparent, and red plus blue has an alpha of 2.
    EXPECT_EQ(Color::Red() * 0.5f, Color(0.5f, 0.0f, 0.0f, 0.5f));
    EXPECT_EQ(Color::Red() + Color::Blue(), Color(1.0f, 0.0f, 1.0f, 2.0f));
    EXPECT_FLOAT_EQ(Color::White().Grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color(0.2f, 0.7f, 0.1f).MaxColorComponent(), 0.7f);

    // Channels are clamped before they become bytes: -1 gives 0 and 2 gives 255.
    EXPECT_EQ(Color32(Color(1.0f, 0.5f, -1.0f, 2.0f)), Color32(255, 128, 0, 255));
    // 0.5 * 255 = 127.5 rounds to the even 128; 2.5/255 * 255 = 2.5 rounds to 2.
    EXPECT_EQ(Color32(Color(2.5f / 255.0f, 0.0f, 0.0f, 0.0f)).r, 2);
    Color back = Color32(255, 0, 128, 255);
    // Bytes do not bring back the original float: 0.5 was stored as 128, which reads as about
    // 0.502.
    EXPECT_EQ(back, Color(1.0f, 0.0f, 128.0f / 255.0f, 1.0f));
    // The blend of bytes drops the fraction: 127.5 becomes 127, while the conversion from Color
    // rounds the same number to 128.
    EXPECT_EQ(Color32::Lerp(Color32(0, 0, 0, 0), Color32(255, 255, 255, 255), 0.5f), Color32(127, 127, 127, 127));
}

// With the maximum edges left out, a point on the border between two adjoining rectangles belongs
// to one of them and not to both.
TEST(Rects, ContainIncludesTheMinimumEdgesOnly) {
    Rect r(0.0f, 0.0f, 10.0f, 5.0f);
    EXPECT_TRUE(r.Contains(Vector2(0.0f, 0.0f)));
    EXPECT_FALSE(r.Contains(Vector2(10.0f, 2.0f)));
    // The depth of a 3D point plays no part.
    EXPECT_TRUE(r.Contains(Vector3(9.9f, 4.9f, 7.0f)));
    EXPECT_EQ(r.Center(), Vector2(5.0f, 2.5f));
    EXPECT_TRUE(r.Overlaps(Rect(9.0f, 4.0f, 5.0f, 5.0f)));
    // Rectangles that merely share an edge, here at x = 10, do not overlap.
    EXPECT_FALSE(r.Overlaps(Rect(10.0f, 0.0f, 5.0f, 5.0f)));
    EXPECT_EQ(Rect::MinMaxRect(1.0f, 2.0f, 4.0f, 6.0f), Rect(1.0f, 2.0f, 3.0f, 4.0f));
    // Moving the left edge leaves the right one at 10, so the width shrinks from 10 to 8.
    r.SetXMin(2.0f);
    EXPECT_EQ(r, Rect(2.0f, 0.0f, 8.0f, 5.0f));
    // A width of -5 spans -5 to 0, yet the point at -1 is not inside: a rectangle of negative size
    // is not turned round for the check.
    EXPECT_FALSE(Rect(0.0f, 0.0f, -5.0f, 5.0f).Contains(Vector2(-1.0f, 1.0f)));
}

TEST(BoundsBoxes, GrowAndIntersect) {
    // The second argument is the full size, so a size of 2 reaches 1 to each side of the centre.
    Bounds b(Vector3::Zero(), {2.0f, 2.0f, 2.0f});
    EXPECT_EQ(b.Min(), Vector3(-1.0f, -1.0f, -1.0f));
    // Unlike Rect, a box includes its maximum faces.
    EXPECT_TRUE(b.Contains({1.0f, 1.0f, 1.0f}));
    EXPECT_FALSE(b.Contains({1.1f, 0.0f, 0.0f}));
    // The box grows just as far as needed: x now runs from -1 to 3, which also moves the centre to
    // 1.
    b.Encapsulate(Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_EQ(b.Max(), Vector3(3.0f, 1.0f, 1.0f));
    EXPECT_EQ(b.Center(), Vector3(1.0f, 0.0f, 0.0f));
    // This box starts at x = 3, exactly where the first one ends: touching counts as intersecting.
    // The next one starts at 4.5 and misses.
    EXPECT_TRUE(b.Intersects(Bounds({4.0f, 0.0f, 0.0f}, {2.0f, 2.0f, 2.0f})));
    EXPECT_FALSE(b.Intersects(Bounds({5.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f})));
    EXPECT_EQ(b.ClosestPoint({10.0f, 0.0f, 0.0f}), Vector3(3.0f, 0.0f, 0.0f));
    // The nearest point is at x = 3, 2 away from the query, and 2 squared is 4.
    EXPECT_FLOAT_EQ(b.SqrDistance({5.0f, 0.0f, 0.0f}), 4.0f);
    // The amount is added to the full size and not to each side: 4 becomes 6 and 2 becomes 4.
    b.Expand(2.0f);
    EXPECT_EQ(b.Size(), Vector3(6.0f, 4.0f, 4.0f));
}

}  // namespace
