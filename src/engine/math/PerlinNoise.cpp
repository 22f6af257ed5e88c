#include "engine/math/PerlinNoise.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

// A fixed shuffle of 0..255, repeated so that lookups need no wrap.
constexpr std::array<uint8_t, 256> kPerlinPermutation = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

int32_t PerlinHash(int32_t x, int32_t y) { return kPerlinPermutation[(kPerlinPermutation[x & 255] + y) & 255]; }

// Quintic fade: zero first and second derivatives at the lattice, so the noise is smooth.
float PerlinFade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

float PerlinLerp(float a, float b, float t) { return a + t * (b - a); }

// The dot product of the lattice point's gradient (one of eight directions) with the offset.
float PerlinGradient(int32_t hash, float x, float y) {
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float PerlinNoise::Sample(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    const double fx = std::floor(static_cast<double>(x));
    const double fy = std::floor(static_cast<double>(y));
    // Only the low byte of the cell matters; fmod keeps huge coordinates in range.
    const auto cx = static_cast<int32_t>(std::fmod(fx, 256.0));
    const auto cy = static_cast<int32_t>(std::fmod(fy, 256.0));
    const auto dx = static_cast<float>(static_cast<double>(x) - fx);
    const auto dy = static_cast<float>(static_cast<double>(y) - fy);
    const float u = PerlinFade(dx);
    const float v = PerlinFade(dy);
    const float bottom = PerlinLerp(PerlinGradient(PerlinHash(cx, cy), dx, dy),
                                    PerlinGradient(PerlinHash(cx + 1, cy), dx - 1.0f, dy), u);
    const float top = PerlinLerp(PerlinGradient(PerlinHash(cx, cy + 1), dx, dy - 1.0f),
                                 PerlinGradient(PerlinHash(cx + 1, cy + 1), dx - 1.0f, dy - 1.0f), u);
    // The raw value lies in [-1, 1] for these gradients.
    const float value = 0.5f + 0.5f * PerlinLerp(bottom, top, v);
    return value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
}

}  // namespace Engine
