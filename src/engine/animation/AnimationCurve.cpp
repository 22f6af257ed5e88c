/*
 * Stores keyframes in time order and computes the curve's value between them. SetKeys, AddKey and
 * MoveKey keep the times sorted and distinct, which Evaluate relies on for its binary search and
 * for segments longer than zero. Evaluate brings the time into the keys' range through WrapTime,
 * then returns an end key's value or interpolates between the two neighbouring keys with
 * HermiteSegment.
 */
#include "engine/animation/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/math/Mathf.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

bool ByTime(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }

float HermiteSegment(const Keyframe& k0, const Keyframe& k1, float time) {
    const float dt = k1.time - k0.time;
    // Tested before the tangents are used, as an infinite one would turn the sum into infinity or
    // NaN.
    if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
    const float s = (time - k0.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Tangents are per second while s runs from 0 to 1, so they are scaled by the segment's
    // length. From (0, 0) to (2, 10) with flat tangents, time 0.5 gives s = 0.25, h01 = 0.15625
    // and the value 1.5625.
    const float m0 = k0.outTangent * dt;
    const float m1 = k1.inTangent * dt;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * k0.value + h10 * m0 + h01 * k1.value + h11 * m1;
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    const float tangent = (valueEnd - valueStart) / (timeEnd - timeStart);
    // Both inner tangents equal the slope, which makes the cubic a straight line; the outer ones
    // take no part in the segment.
    return AnimationCurve({Keyframe(timeStart, valueStart, 0.0f, tangent), Keyframe(timeEnd, valueEnd, tangent, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
    // The stable sort leaves keys of equal time in their given order, so unique keeps the first
    // one given.
    std::stable_sort(keys.begin(), keys.end(), ByTime);
    keys.erase(
        std::unique(keys.begin(), keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.time == b.time; }),
        keys.end());
    m_keys = std::move(keys);
}

void AnimationCurve::CheckIndex(int32_t index) const {
    if (index < 0 || index >= Length()) {
        throw Runtime::ArgumentOutOfRangeException("Index out of bounds.", "index");
    }
}

const Keyframe& AnimationCurve::operator[](int32_t index) const {
    CheckIndex(index);
    return m_keys[static_cast<size_t>(index)];
}

int32_t AnimationCurve::AddKey(Keyframe key) {
    auto at = std::lower_bound(m_keys.begin(), m_keys.end(), key, ByTime);
    if (at != m_keys.end() && at->time == key.time) return -1;
    at = m_keys.insert(at, key);
    return static_cast<int32_t>(at - m_keys.begin());
}

int32_t AnimationCurve::MoveKey(int32_t index, Keyframe key) {
    CheckIndex(index);
    // Looks for a clash before erasing, so a refused move leaves the curve as it was.
    for (int32_t i = 0; i < Length(); ++i) {
        if (i != index && m_keys[static_cast<size_t>(i)].time == key.time) return -1;
    }
    m_keys.erase(m_keys.begin() + index);
    // With keys at 0, 1 and 2, moving key 0 to time 5 answers 2.
    return AddKey(key);
}

void AnimationCurve::RemoveKey(int32_t index) {
    CheckIndex(index);
    m_keys.erase(m_keys.begin() + index);
}

float AnimationCurve::WrapTime(float time) const {
    const float first = m_keys.front().time;
    const float last = m_keys.back().time;
    const float length = last - first;
    // Times inside the range take the post-wrap mode too. With keys from 1 to 3, time 3.5 becomes
    // 1.5 in Loop and 2.5 in PingPong.
    const WrapMode mode = time < first ? m_preWrapMode : m_postWrapMode;
    switch (mode) {
        case WrapMode::Loop:
            return first + Mathf::Repeat(time - first, length);
        case WrapMode::PingPong:
            return first + Mathf::PingPong(time - first, length);
        default:
            return Mathf::Clamp(time, first, last);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.0f;
    // NaN would pass both end tests below and leave the search without an upper key.
    if (m_keys.size() == 1 || std::isnan(time)) return m_keys.front().value;
    const float t = WrapTime(time);
    if (t <= m_keys.front().time) return m_keys.front().value;
    if (t >= m_keys.back().time) return m_keys.back().value;
    // Here t lies strictly between the end keys, so the key found always has one before it.
    auto upper = std::upper_bound(m_keys.begin(), m_keys.end(), t,
                                  [](float value, const Keyframe& key) { return value < key.time; });
    return HermiteSegment(*(upper - 1), *upper, t);
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
    if (a.m_preWrapMode != b.m_preWrapMode || a.m_postWrapMode != b.m_postWrapMode) return false;
    if (a.m_keys.size() != b.m_keys.size()) return false;
    for (size_t i = 0; i < a.m_keys.size(); ++i) {
        const Keyframe& x = a.m_keys[i];
        const Keyframe& y = b.m_keys[i];
        // The comparison is exact, and a NaN in any field makes a curve unequal even to itself.
        if (x.time != y.time || x.value != y.value || x.inTangent != y.inTangent || x.outTangent != y.outTangent) {
            return false;
        }
    }
    return true;
}

}  // namespace Engine
