#include "engine/Random.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <random>

namespace Engine {
namespace {

constexpr uint32_t kSeedMultiplier = 1812433253u;
// Twenty-three bits of a draw make the fraction of Value(); dividing by the
// largest such number puts both 0 and 1 in reach.
constexpr uint32_t kFractionMask = 0x007FFFFFu;
constexpr float kFractionScale = 1.0f / 8388607.0f;

struct Generator {
    std::array<uint32_t, 4> state{};
    bool seeded = false;

    void Seed(uint32_t seed) {
        state[0] = seed;
        for (size_t i = 1; i < state.size(); ++i) state[i] = state[i - 1] * kSeedMultiplier + 1u;
        seeded = true;
    }

    uint32_t Next() {
        if (!seeded) Seed(std::random_device{}());
        const uint32_t t = state[0] ^ (state[0] << 11);
        state[0] = state[1];
        state[1] = state[2];
        state[2] = state[3];
        state[3] = state[3] ^ (state[3] >> 19) ^ t ^ (t >> 8);
        return state[3];
    }
};

Generator& GetGenerator() {
    static Generator generator;
    return generator;
}

}  // namespace

void Random::InitState(int32_t seed) { GetGenerator().Seed(static_cast<uint32_t>(seed)); }

int32_t Random::Range(int32_t minInclusive, int32_t maxExclusive) {
    // The span is taken in unsigned arithmetic so that the widest ranges
    // (INT32_MIN to INT32_MAX) neither overflow nor lose their upper half.
    if (minInclusive < maxExclusive) {
        const uint32_t span = static_cast<uint32_t>(maxExclusive) - static_cast<uint32_t>(minInclusive);
        return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) + GetGenerator().Next() % span);
    }
    if (minInclusive > maxExclusive) {
        const uint32_t span = static_cast<uint32_t>(minInclusive) - static_cast<uint32_t>(maxExclusive);
        return static_cast<int32_t>(static_cast<uint32_t>(minInclusive) - GetGenerator().Next() % span);
    }
    return minInclusive;
}

float Random::Value() { return static_cast<float>(GetGenerator().Next() & kFractionMask) * kFractionScale; }

float Random::Range(float minInclusive, float maxInclusive) {
    const float t = Value();
    // Weighted sum rather than min + (max - min) * t: it cannot overflow for
    // bounds of opposite signs, and t of 0 and 1 give the bounds exactly.
    return (1.0f - t) * minInclusive + t * maxInclusive;
}

Vector2 Random::InsideUnitCircle() {
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // The square root spreads the radius so that equal areas are equally likely.
    const float radius = std::sqrt(Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

Vector3 Random::OnUnitSphere() {
    // A uniform height and angle cover the sphere evenly (Archimedes' hat-box).
    const float z = Range(-1.0f, 1.0f);
    const float angle = Range(0.0f, 2.0f * std::numbers::pi_v<float>);
    const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {ring * std::cos(angle), ring * std::sin(angle), z};
}

}  // namespace Engine
