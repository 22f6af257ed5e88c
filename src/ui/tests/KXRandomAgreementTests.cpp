#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "commons/math/random/MT19937ArCokOptT.h"
#include "ui/widgets/PlayerNames.h"

namespace {

using Brask::Tezra::UI::Widgets::KXRandom;

// The draws the seeded level construction and the jetpack course rely on, written out over a
// separate MT19937: a sample r = (a >> 5) * 2^26 + (b >> 6) over 2^53 of two outputs in order;
// Next(n) is truncate(r * n), 0 without drawing for n of 0 or 1; Next() is Next(2147483647);
// Next(min, max) is min + Next(max - min), wider ranges scaled in 64 bits.
class ReferenceRandom {
public:
    explicit ReferenceRandom(int32_t seed) { m_twister.init_genrand(static_cast<uint32_t>(seed)); }
    double NextDouble() {
        const uint64_t a = m_twister.genrand_int32() >> 5;
        const uint64_t b = m_twister.genrand_int32() >> 6;
        return static_cast<double>(a * 67108864u + b) / 9007199254740992.0;
    }
    float NextFloat() { return static_cast<float>(NextDouble()); }
    int32_t Next() { return Next(2147483647); }
    int32_t Next(int32_t maxValue) { return maxValue <= 1 ? 0 : static_cast<int32_t>(NextDouble() * maxValue); }
    int32_t Next(int32_t minValue, int32_t maxValue) {
        const int64_t range = static_cast<int64_t>(maxValue) - minValue;
        if (range <= std::numeric_limits<int32_t>::max()) return minValue + Next(static_cast<int32_t>(range));
        return static_cast<int32_t>(minValue + static_cast<int64_t>(NextDouble() * static_cast<double>(range)));
    }

private:
    Brask::Commons::System::Math::Random::MT19937ArCokOptT m_twister;
};

enum class Draw { Next, NextBound, NextRange, NextFloat, NextDouble };
struct KXRandomAgreementTestsStep {
    Draw draw;
    int32_t a = 0;
    int32_t b = 0;
};

// Every draw the game's callers make, with bounds that draw nothing (0, 1) between drawing ones,
// so a generator that consumes output where it should not falls out of step.
const std::vector<KXRandomAgreementTestsStep>& KXRandomAgreementTestsSteps() {
    static const std::vector<KXRandomAgreementTestsStep> steps = {
        {Draw::Next},
        {Draw::NextBound, 0},
        {Draw::NextBound, 1},
        {Draw::NextBound, 2},
        {Draw::NextBound, 7},
        {Draw::NextBound, 1000},
        {Draw::NextRange, -5, 5},
        {Draw::NextRange, 3, 4},
        {Draw::NextRange, 0, std::numeric_limits<int32_t>::max()},
        {Draw::NextRange, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()},
        {Draw::NextRange, -1000, 0},
        {Draw::NextFloat},
        {Draw::NextDouble},
        {Draw::Next},
        {Draw::NextBound, std::numeric_limits<int32_t>::max()},
    };
    return steps;
}

template <class R>
std::vector<double> KXRandomAgreementTestsSequence(int32_t seed, int rounds) {
    R random(seed);
    std::vector<double> out;
    for (int i = 0; i < rounds; ++i) {
        for (const KXRandomAgreementTestsStep& s : KXRandomAgreementTestsSteps()) {
            switch (s.draw) {
                case Draw::Next:
                    out.push_back(random.Next());
                    break;
                case Draw::NextBound:
                    out.push_back(random.Next(s.a));
                    break;
                case Draw::NextRange:
                    out.push_back(random.Next(s.a, s.b));
                    break;
                case Draw::NextFloat:
                    out.push_back(random.NextFloat());
                    break;
                case Draw::NextDouble:
                    out.push_back(random.NextDouble());
                    break;
            }
        }
    }
    return out;
}

TEST(KXRandomAgreementTest, DrawsFollowTheReferenceTwister) {
    // Enough rounds to pass several regenerations of the 624-word state.
    constexpr int kRounds = 200;
    for (int32_t seed :
         {0, 1, 42, 5489, -1, 123456789, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
        const std::vector<double> drawn = KXRandomAgreementTestsSequence<KXRandom>(seed, kRounds);
        const std::vector<double> reference = KXRandomAgreementTestsSequence<ReferenceRandom>(seed, kRounds);
        ASSERT_EQ(drawn.size(), reference.size());
        for (size_t i = 0; i < drawn.size(); ++i) {
            ASSERT_EQ(drawn[i], reference[i]) << "seed " << seed << ", draw " << i;
        }
    }
}

}  // namespace
