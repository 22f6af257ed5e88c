/*
 * Creates, blends and takes apart rotations held as quaternions. Euler is built from AngleAxis
 * turns, and LookRotation goes through an orthonormal basis. The clamped blends hand over to the
 * unclamped ones, which first pick the shorter arc and finish with Normalize so that rounding does
 * not build up. Much of the trigonometry runs in double and is narrowed to float for the result.
 */
#include "engine/math/Quaternion.h"

#include "engine/math/Mathf.h"

#include <cmath>

namespace Engine {

namespace {

constexpr double kDeg2Rad = 3.14159265358979323846 / 180.0;
constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;

// The rotation whose matrix has the orthonormal columns r, u and f.
Quaternion FromBasis(Vector3 r, Vector3 u, Vector3 f) {
    double m00 = r.x, m01 = u.x, m02 = f.x;
    double m10 = r.y, m11 = u.y, m12 = f.y;
    double m20 = r.z, m21 = u.z, m22 = f.z;
    double trace = m00 + m11 + m22;
    double qx, qy, qz, qw;
    // Each branch takes the square root for a component that is not small, so that the divisions
    // by s stay accurate. Here s is 4 * qw: the identity has trace 3, so s = 4 and qw = 1. A half
    // turn about x has trace -1 and takes the next branch, where s = 4 gives qx = 1 and qw = 0.
    if (trace > 0.0) {
        double s = std::sqrt(trace + 1.0) * 2.0;
        qw = 0.25 * s;
        qx = (m21 - m12) / s;
        qy = (m02 - m20) / s;
        qz = (m10 - m01) / s;
    } else if (m00 > m11 && m00 > m22) {
        double s = std::sqrt(1.0 + m00 - m11 - m22) * 2.0;
        qw = (m21 - m12) / s;
        qx = 0.25 * s;
        qy = (m01 + m10) / s;
        qz = (m02 + m20) / s;
    } else if (m11 > m22) {
        double s = std::sqrt(1.0 + m11 - m00 - m22) * 2.0;
        qw = (m02 - m20) / s;
        qx = (m01 + m10) / s;
        qy = 0.25 * s;
        qz = (m12 + m21) / s;
    } else {
        double s = std::sqrt(1.0 + m22 - m00 - m11) * 2.0;
        qw = (m10 - m01) / s;
        qx = (m02 + m20) / s;
        qy = (m12 + m21) / s;
        qz = 0.25 * s;
    }
    return Quaternion::Normalize(
        {static_cast<float>(qx), static_cast<float>(qy), static_cast<float>(qz), static_cast<float>(qw)});
}

// fmod keeps the sign of its input, hence the added turn: -90 becomes 270, and 725 becomes 5.
float WrapDegrees(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    // Rounding up to exactly 360 would break the [0, 360) contract.
    if (result >= 360.0f) result = 0.0f;
    return result;
}

}  // namespace

// Applies the same matrix that Matrix4x4::Rotate builds, so the two must change together. It too
// expects a unit quaternion.
Vector3 operator*(Quaternion rotation, Vector3 point) {
    float x = rotation.x * 2.0f;
    float y = rotation.y * 2.0f;
    float z = rotation.z * 2.0f;
    float xx = rotation.x * x;
    float yy = rotation.y * y;
    float zz = rotation.z * z;
    float xy = rotation.x * y;
    float xz = rotation.x * z;
    float yz = rotation.y * z;
    float wx = rotation.w * x;
    float wy = rotation.w * y;
    float wz = rotation.w * z;
    return {(1.0f - (yy + zz)) * point.x + (xy - wz) * point.y + (xz + wy) * point.z,
            (xy + wz) * point.x + (1.0f - (xx + zz)) * point.y + (yz - wx) * point.z,
            (xz - wy) * point.x + (yz + wx) * point.y + (1.0f - (xx + yy)) * point.z};
}

Quaternion Quaternion::Euler(float x, float y, float z) {
    // The rightmost factor acts first. EulerAngles solves for exactly this product, so changing
    // the order here means changing its formulas.
    return AngleAxis(y, Vector3::Up()) * AngleAxis(x, Vector3::Right()) * AngleAxis(z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    double length = std::sqrt(static_cast<double>(axis.x) * axis.x + static_cast<double>(axis.y) * axis.y +
                              static_cast<double>(axis.z) * axis.z);
    if (length < 1e-6) return Identity();
    double half = angle * kDeg2Rad * 0.5;
    // Dividing by the length here normalises the axis, so it may have any length above the cutoff.
    // For 90 degrees about (0, 2, 0), s = 0.7071 / 2, which gives y = 0.7071 and w = 0.7071.
    double s = std::sin(half) / length;
    return {static_cast<float>(axis.x * s), static_cast<float>(axis.y * s), static_cast<float>(axis.z * s),
            static_cast<float>(std::cos(half))};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    Vector3 f = forward.Normalized();
    if (f.SqrMagnitude() == 0.0f) return Identity();
    // The order of the cross products sets the handedness: up (+y) x forward (+z) gives right
    // (+x), and f x r then gives +y again. u needs no normalising because f and r are
    // perpendicular unit vectors.
    Vector3 r = Vector3::Cross(upwards, f);
    if (r.SqrMagnitude() < 1e-12f) {
        // `upwards` is parallel to `forward`: any perpendicular will do.
        r = Vector3::Cross(std::fabs(f.y) < 0.99f ? Vector3::Up() : Vector3::Right(), f);
    }
    r.Normalize();
    Vector3 u = Vector3::Cross(f, r);
    return FromBasis(r, u, f);
}

Quaternion Quaternion::FromToRotation(Vector3 fromDirection, Vector3 toDirection) {
    Vector3 from = fromDirection.Normalized();
    Vector3 to = toDirection.Normalized();
    if (from.SqrMagnitude() == 0.0f || to.SqrMagnitude() == 0.0f) return Identity();
    float d = Vector3::Dot(from, to);
    if (d >= 1.0f - 1e-6f) return Identity();
    // For opposite directions the cross product vanishes and s below nears 0, so the axis must be
    // chosen: any perpendicular gives a valid half turn. Right x from fails when `from` lies along
    // x, and Up then takes over.
    if (d <= -1.0f + 1e-6f) {
        Vector3 axis = Vector3::Cross(Vector3::Right(), from);
        if (axis.SqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::Up(), from);
        return AngleAxis(180.0f, axis.Normalized());
    }
    Vector3 axis = Vector3::Cross(from, to);
    // s is twice the cosine of half the angle, and the cross product's length is the sine of the
    // full angle, so dividing leaves the sine of half. At 90 degrees d = 0, s = 1.4142, and both
    // the vector part's length and w come to 0.7071.
    float s = std::sqrt((1.0f + d) * 2.0f);
    float inverse = 1.0f / s;
    return Normalize({axis.x * inverse, axis.y * inverse, axis.z * inverse, s * 0.5f});
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The dot product is the cosine of half the angle. Abs makes q and -q count as the same
    // rotation, and Min keeps rounding from pushing acos out of its domain.
    float dot = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    // Angles below about 0.16 degree come back as exactly 0, which RotateTowards tests for before
    // it divides.
    if (dot > 1.0f - 0.000001f) return 0.0f;
    return std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    double dot = static_cast<double>(a.x) * b.x + static_cast<double>(a.y) * b.y + static_cast<double>(a.z) * b.z +
                 static_cast<double>(a.w) * b.w;
    // b and -b are the same rotation; flipping the sign picks the one on the shorter arc.
    if (dot < 0.0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        dot = -dot;
    }
    double wa, wb;
    // Beyond this point sinTheta is close to 0 and the divisions below would lose accuracy or
    // fail.
    if (dot > 0.9995) {
        // Nearly the same rotation: the arc is a line.
        wa = 1.0 - t;
        wb = t;
    } else {
        double theta = std::acos(dot);
        double sinTheta = std::sin(theta);
        wa = std::sin((1.0 - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return Normalize({static_cast<float>(wa * a.x + wb * b.x), static_cast<float>(wa * a.y + wb * b.y),
                      static_cast<float>(wa * a.z + wb * b.z), static_cast<float>(wa * a.w + wb * b.w)});
}

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

// Follows the same arc as SlerpUnclamped without trigonometry, but at an uneven angular speed,
// faster in the middle than at the ends.
Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
    float u = 1.0f - t;
    return Normalize({a.x * u + b.x * t, a.y * u + b.y * t, a.z * u + b.z * t, a.w * u + b.w * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // The step as a share of the whole angle: 30 of 90 degrees gives t = 1/3. Min prevents
    // overshooting `to`, while a negative step gives a negative t and turns away from it.
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    float magnitude = std::sqrt(Dot(q, q));
    if (magnitude < Mathf::Epsilon) return Identity();
    return {q.x / magnitude, q.y / magnitude, q.z / magnitude, q.w / magnitude};
}

Vector3 Quaternion::EulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    // Matrix elements of the rotation Ry * Rx * Rz that the angles come from.
    double m12 = 2.0 * (qy * qz - qw * qx);
    double sinX = -m12;
    double ex, ey, ez;
    // Within about 0.1 degree of straight up or down, y and z turn about the
    // same axis and single precision cannot tell them apart: z is taken as 0.
    constexpr double kGimbalLimit = 0.999999;
    if (sinX >= kGimbalLimit) {
        ex = 90.0;
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        // With x at 90 only y - z can be recovered, and y takes all of it: Euler(90, 50, 20) reads
        // back as (90, 30, 0). At -90 it is the sum y + z instead.
        ey = std::atan2(-m20, m00) * kRad2Deg;
        ez = 0.0;
    } else if (sinX <= -kGimbalLimit) {
        ex = -90.0;
        double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        double m20 = 2.0 * (qx * qz - qw * qy);
        ey = std::atan2(-m20, m00) * kRad2Deg;
        ez = 0.0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        double m02 = 2.0 * (qx * qz + qw * qy);
        double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
        double m10 = 2.0 * (qx * qy + qw * qz);
        double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
        // Both arguments carry the factor cos(x), which is positive in this branch and so cancels
        // in atan2.
        ey = std::atan2(m02, m22) * kRad2Deg;
        ez = std::atan2(m10, m11) * kRad2Deg;
    }
    return {WrapDegrees(ex), WrapDegrees(ey), WrapDegrees(ez)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    Quaternion q = Normalize(*this);
    // The clamp keeps acos in its domain after rounding. The half angle runs from 0 to 180
    // degrees, so a negative w reports an angle above 180.
    double halfAngle = std::acos(std::fmax(-1.0, std::fmin(1.0, static_cast<double>(q.w))));
    angle = static_cast<float>(halfAngle * 2.0 * kRad2Deg);
    double s = std::sin(halfAngle);
    // With no turn, or a full one, the vector part is too short to give a direction, so a fixed
    // axis is returned.
    if (s < 1e-6) {
        axis = Vector3::Right();
    } else {
        axis = {static_cast<float>(q.x / s), static_cast<float>(q.y / s), static_cast<float>(q.z / s)};
    }
}

}  // namespace Engine
