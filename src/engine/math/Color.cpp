/*
 * Converts between float and byte colours and blends them. Both Lerp forms clamp t and then hand
 * over to their unclamped version, so the blending arithmetic exists once per type. Float to byte
 * rounds, whereas a byte blend truncates.
 */
#include "engine/math/Color.h"

#include "engine/math/Mathf.h"
#include "runtime/Exception.h"

namespace Engine {

namespace {

uint8_t ToByte(float channel) { return static_cast<uint8_t>(Mathf::Round(Mathf::Clamp01(channel) * 255.0f)); }

// The byte cast of the platform keeps the low eight bits of the truncated value.
uint8_t LerpChannel(uint8_t a, uint8_t b, float t) {
    float value = static_cast<float>(a) + static_cast<float>(static_cast<int32_t>(b) - a) * t;
    // Written as a negation so that NaN, which fails both comparisons, also returns 0 before the
    // integer cast.
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return 0;
    // Unclamped t can leave the byte range and wraps: 200 to 250 at t = 2 gives 300, stored as 44.
    return static_cast<uint8_t>(static_cast<int32_t>(value) & 0xFF);
}

}  // namespace

Color::Color(const Color32& c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color Color::Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

float Color::MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

// The cast only shares the switch below; the channel is returned by value, so the const object is
// not modified.
float Color::operator[](int32_t index) const { return const_cast<Color&>(*this)[index]; }

float& Color::operator[](int32_t index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            throw Runtime::ArgumentOutOfRangeException("index", "Invalid Color index!");
    }
}

Color32::Color32(const Color& c) : r(ToByte(c.r)), g(ToByte(c.g)), b(ToByte(c.b)), a(ToByte(c.a)) {}

Color32 Color32::Lerp(Color32 a, Color32 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    return {LerpChannel(a.r, b.r, t), LerpChannel(a.g, b.g, t), LerpChannel(a.b, b.b, t), LerpChannel(a.a, b.a, t)};
}

}  // namespace Engine
