#pragma once
// AnimationCurve: a value over time given by keyframes with tangents, as the
// engine's curves are. Between two keys the value follows the cubic Hermite
// segment through both values with the outgoing tangent of the first and the
// incoming tangent of the second (units: value per second); an infinite
// tangent on either side makes the segment a step that holds the first value.
// Outside the keys' range the curve wraps by its pre- and post-wrap modes:
// clamp (the end key's value), loop (repeat the range) or ping-pong (bounce).
// An empty curve evaluates to 0, a curve of one key to that key's value.
//
// Keys are kept sorted by time and their times are distinct. A plain value
// type: copying a curve copies its keys.

#include <cstdint>
#include <vector>

#include "runtime/Enum.h"

namespace Engine {

// The engine's numbering; Once and Clamp are the same mode, and Default and
// ClampForever clamp too.
enum class WrapMode : int32_t {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};
TEZRA_ENUM(WrapMode, Default, Once, Clamp, Loop, PingPong, ClampForever)

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time, float value) : time(time), value(value) {}
    constexpr Keyframe(float time, float value, float inTangent, float outTangent)
        : time(time), value(value), inTangent(inTangent), outTangent(outTangent) {}

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("time", s.time);
        v("value", s.value);
        v("inTangent", s.inTangent);
        v("outTangent", s.outTangent);
    }
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorted by time; of several keys at one time the first is kept.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line; equal times give one flat key.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    // Flat tangents at both ends: slow in, slow out.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const noexcept { return m_keys; }
    void SetKeys(std::vector<Keyframe> keys);
    int32_t Length() const noexcept { return static_cast<int32_t>(m_keys.size()); }
    // Throws ArgumentOutOfRangeException outside 0..Length()-1.
    const Keyframe& operator[](int32_t index) const;
    // The index the key went to, or -1 when a key already sits at its time.
    // The short form adds a key with flat tangents.
    int32_t AddKey(Keyframe key);
    int32_t AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
    // Replaces the key at `index` and answers where it went; -1 (and no
    // change) when another key sits at the new time.
    int32_t MoveKey(int32_t index, Keyframe key);
    void RemoveKey(int32_t index);

    WrapMode PreWrapMode() const noexcept { return m_preWrapMode; }
    void SetPreWrapMode(WrapMode mode) noexcept { m_preWrapMode = mode; }
    WrapMode PostWrapMode() const noexcept { return m_postWrapMode; }
    void SetPostWrapMode(WrapMode mode) noexcept { m_postWrapMode = mode; }

    friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

    // The data form of a curve (templates, controller files); keys are read
    // as written, so a file lists them in time order.
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("keys", s.m_keys);
        v("preWrapMode", s.m_preWrapMode);
        v("postWrapMode", s.m_postWrapMode);
    }

private:
    void CheckIndex(int32_t index) const;
    float WrapTime(float time) const;

    std::vector<Keyframe> m_keys;
    WrapMode m_preWrapMode = WrapMode::ClampForever;
    WrapMode m_postWrapMode = WrapMode::ClampForever;
};

}  // namespace Engine
