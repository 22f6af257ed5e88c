/*
 * Pins the exact output of the Mersenne Twister cores and of what is built on them: ranged draws,
 * bytes, doubles, factories, seeds and random list picks. Most tests start from seed 42, whose
 * first 32-bit outputs are 1608637542, 3421126067 and 4083286876, and derive the expected results
 * from those. To see how many outputs a call consumed, a test reads the next raw output
 * afterwards, so the order of calls on one generator is part of the expectation. A change in
 * scaling, byte order or number of draws shows up here even if the results stay evenly spread.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>
#include <deque>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "commons/math/random/MT1993764T.h"
#include "commons/math/random/MT19937ArCokOptT.h"
#include "commons/math/random/MT32Random.h"
#include "commons/math/random/MT32RandomFactory.h"
#include "commons/math/random/MT64Random.h"
#include "commons/math/random/MT64RandomFactory.h"
#include "commons/math/random/MersenneTwisterUtil.h"
#include "commons/math/random/SeedGenerator.h"
#include "commons/math/random/collections/ListRandomizer.h"
#include "runtime/Exception.h"

namespace Brask::Commons::System::Math::Random {
namespace {

using MT32 = MT32Random<MT19937ArCokOptT>;
using MT64 = MT64Random<MT1993764T>;

// Recovers one raw 32-bit output through the public interface, since NextBytes writes it lowest
// byte first. The bytes 66 DC E1 5F give 0x5FE1DC66, which is 1608637542.
uint32_t Raw32(IRandom& random) {
    std::array<uint8_t, 4> bytes{};
    random.NextBytes(bytes);
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

uint64_t Raw64(IRandom& random) {
    std::array<uint8_t, 8> bytes{};
    random.NextBytes(bytes);
    uint64_t value = 0;
    // Starts at the last byte, so that bytes[7] is shifted up furthest and ends as the highest
    // byte.
    for (int i = 7; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

// Next(INT32_MIN, INT32_MAX) of a raw 32-bit output r.
int32_t FullWidth(uint64_t r) {
    // The product fits in 64 bits for a 32-bit r. Shifting maps 0 to 0 and a larger r to r - 1, so
    // 0x22222222 gives offset 572662305 and the result -1574821343. The largest r gives INT32_MAX
    // - 1, which keeps the upper bound exclusive.
    return static_cast<int32_t>(INT32_MIN + static_cast<int64_t>((r * 0xFFFFFFFFull) >> 32));
}

// Requires the exact exception type, parameter name and message. An exception of another type is
// not caught here and fails the test by leaving it.
template <class F>
void ExpectMinValueError(F&& action) {
    try {
        action();
        FAIL() << "expected an error";
    } catch (const Runtime::ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "minValue");
        EXPECT_EQ(e.Message(), "minValue can not be bigger than maxValue");
    }
}

// Serves scripted raw outputs, to show how the bases derive their draws.
class Scripted64 final : public RandomBase64 {
public:
    // The script must hold at least as many outputs as the test draws, because GenerateUInt64
    // takes the front without checking for an empty queue.
    explicit Scripted64(std::deque<uint64_t> outputs) : m_outputs(std::move(outputs)) {}
    uint32_t Seed() const override { return 0; }
    // Shows how many 64-bit outputs were consumed, which reveals whether a draw used a stocked
    // half or a new output.
    size_t Left() const { return m_outputs.size(); }

protected:
    uint64_t GenerateUInt64() override {
        uint64_t value = m_outputs.front();
        m_outputs.pop_front();
        return value;
    }

private:
    std::deque<uint64_t> m_outputs;
};

// The real generator with its raw outputs in reach.
class Exposed64 final : public MT64 {
public:
    using MT64::MT64;
    using RandomBase::GenerateUInt64;
    using RandomBase64::GenerateUInt32;
};

// Hands out a known seed, so that a factory's Create without an argument gives a predictable
// generator.
class FixedSeeds final : public ISeedGenerator {
public:
    explicit FixedSeeds(int32_t seed) : m_seed(seed) {}
    int32_t GetSeed() override { return m_seed; }

private:
    int32_t m_seed;
};

TEST(MTCoreTests, ReferenceOutputs) {
    MT19937ArCokOptT core32;
    core32.init_genrand(5489);
    EXPECT_EQ(core32.genrand_int32(), 3499211612u);
    EXPECT_EQ(core32.genrand_int32(), 581869302u);
    EXPECT_EQ(core32.genrand_int32(), 3890346734u);
    // A core that was never seeded behaves as if seeded with 5489, hence the same first output as
    // above.
    MT19937ArCokOptT unseeded32;
    EXPECT_EQ(unseeded32.genrand_int32(), 3499211612u);

    MT1993764T core64;
    core64.init_genrand64(5489);
    EXPECT_EQ(core64.genrand64_int64(), 14514284786278117030ull);
    MT1993764T unseeded64;
    EXPECT_EQ(unseeded64.genrand64_int64(), 14514284786278117030ull);
}

TEST(MTCoreTests, LongRunsMatchTheStandardEngines) {
    // Several regenerations of the state, for a few seeds.
    for (uint32_t seed : {0u, 42u, 5489u, 4294967295u}) {
        MT19937ArCokOptT core32;
        core32.init_genrand(seed);
        std::mt19937 reference32(seed);
        MT1993764T core64;
        core64.init_genrand64(seed);
        std::mt19937_64 reference64(seed);
        // The 32-bit state has 624 words and the 64-bit one 312, so 2000 outputs cross the end of
        // the state three and six times. ASSERT stops at the first difference, since one wrong
        // state word would spoil the outputs that follow.
        for (int i = 0; i < 2000; ++i) {
            ASSERT_EQ(core32.genrand_int32(), reference32()) << "seed " << seed << " output " << i;
            ASSERT_EQ(core64.genrand64_int64(), reference64()) << "seed " << seed << " output " << i;
        }
    }
    // The standard's check values: the 10000th output of the default seed.
    MT19937ArCokOptT core32;
    MT1993764T core64;
    uint32_t last32 = 0;
    uint64_t last64 = 0;
    for (int i = 0; i < 10000; ++i) {
        last32 = core32.genrand_int32();
        last64 = core64.genrand64_int64();
    }
    EXPECT_EQ(last32, 4123659995u);
    EXPECT_EQ(last64, 9981545732273789042ull);
}

TEST(SeededRandomTests, ThirtyTwoBitGeneratorSeeded42) {
    MT32 raw(42);
    EXPECT_EQ(Raw32(raw), 1608637542u);
    EXPECT_EQ(Raw32(raw), 3421126067u);
    EXPECT_EQ(Raw32(raw), 4083286876u);

    MT32 next(42);
    // The draw is scaled to the range below INT32_MAX, not halved: 1608637542 * 2147483647 >> 32
    // is 804318770, while half of the output would be 804318771.
    EXPECT_EQ(next.Next(), 804318770);
    EXPECT_EQ(next.Next(), 1710563032);
    EXPECT_EQ(next.Next(), 2041643437);

    MT32 tenths(42);
    // Scaling keeps the high part of the product: 1608637542 * 10 / 2^32 is about 3.7, which gives
    // 3. A remainder by 10 would give 2.
    EXPECT_EQ(tenths.Next(10), 3);
    EXPECT_EQ(tenths.Next(10), 7);
    EXPECT_EQ(tenths.Next(10), 9);
    EXPECT_EQ(tenths.Seed(), 42u);

    MT32 doubles(42);
    // One 32-bit output divided by 2^32, so the result stays below 1.
    EXPECT_EQ(doubles.NextDouble(), 1608637542.0 / 4294967296.0);
    // A 64-bit draw is two outputs, the first as the lower half.
    MT32 wide(42);
    EXPECT_EQ(wide.Next(FixedPoint::Zero, FixedPoint::One).RawValue(), 1608637542);
    // The third output comes next, which proves that the wide draw above used two.
    EXPECT_EQ(Raw32(wide), 4083286876u);
}

TEST(SeededRandomTests, SixtyFourBitGeneratorSeeded42) {
    MT64 raw(42);
    EXPECT_EQ(Raw64(raw), 13930160852258120406ull);
    EXPECT_EQ(Raw64(raw), 11788048577503494824ull);

    // 32-bit draws halve one output, lower half first.
    Exposed64 halves(42);
    EXPECT_EQ(halves.GenerateUInt32(), 1860559574u);
    EXPECT_EQ(halves.GenerateUInt32(), 3243368317u);
    // The two halves used up the first output, so the full draw returns the second one.
    EXPECT_EQ(halves.GenerateUInt64(), 11788048577503494824ull);
    MT64 next(42);
    // An int draw takes a 32-bit half, lower one first: 1860559574 scaled to the range below
    // INT32_MAX gives 930279786.
    EXPECT_EQ(next.Next(), 930279786);
    EXPECT_EQ(next.Next(), 1621684157);

    MT64 fixedRange(42);
    EXPECT_EQ(fixedRange.Next(FixedPoint::Zero, FixedPoint::One).RawValue(), 1860559574);

    MT64 doubles(42);
    // The shift keeps the top 53 bits, as many as a double holds exactly, and the divisor is 2^53.
    EXPECT_EQ(doubles.NextDouble(), static_cast<double>(13930160852258120406ull >> 11) / 9007199254740992.0);
}

TEST(SeededRandomTests, SixtyFourBitBaseKeepsTheStockedHalfAcrossWideDraws) {
    Scripted64 random({0x1111111122222222ull, 0x3333333344444444ull, 0x5555555566666666ull});
    std::array<uint8_t, 8> bytes{};
    // Uses the lower half of the first output and leaves 0x11111111 in stock.
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), FullWidth(0x22222222));
    // Eight bytes take the whole second output, lowest byte first, and leave the stocked half
    // alone.
    random.NextBytes(bytes);
    EXPECT_EQ(bytes[0], 0x44);
    EXPECT_EQ(bytes[7], 0x33);
    // The upper half of the first output is still in stock.
    EXPECT_EQ(random.Next(INT32_MIN, INT32_MAX), FullWidth(0x11111111));
    EXPECT_EQ(random.Left(), 1u);
    std::array<uint8_t, 3> partial{};
    // Takes the three lowest bytes of the last output; the script is then used up.
    random.NextBytes(partial);
    EXPECT_EQ(partial, (std::array<uint8_t, 3>{0x66, 0x66, 0x66}));
    EXPECT_EQ(random.Left(), 0u);
}

TEST(SeededRandomTests, RangesAndTheirFailures) {
    // Equal bounds do not draw.
    MT32 equal(42);
    EXPECT_EQ(equal.Next(5, 5), 5);
    EXPECT_EQ(equal.Next(int64_t{9}, int64_t{9}), 9);
    EXPECT_EQ(equal.Next(FixedPoint::Two, FixedPoint::Two), FixedPoint::Two);
    // Still the first output of seed 42, so the three calls with equal bounds consumed nothing.
    EXPECT_EQ(Raw32(equal), 1608637542u);

    // Failures come after the draw.
    MT32 failing(42);
    ExpectMinValueError([&] { (void)failing.Next(5, 4); });
    // This is the second output: the failed call had already consumed the first before it threw.
    EXPECT_EQ(Raw32(failing), 3421126067u);
    // A single argument is the upper bound over a lower bound of 0, so -1 fails with the same
    // minValue error.
    ExpectMinValueError([&] { (void)failing.Next(-1); });
    ExpectMinValueError([&] { (void)failing.Next(int64_t{5}, int64_t{4}); });
    ExpectMinValueError([&] { (void)failing.Next(FixedPoint::One, FixedPoint::Zero); });

    MT32 scaled(42);
    for (int i = 0; i < 200; ++i) {
        int32_t value = scaled.Next(-3, 4);
        EXPECT_GE(value, -3);
        EXPECT_LT(value, 4);
    }
    MT32 fullWidth(42);
    EXPECT_EQ(fullWidth.Next(INT32_MIN, INT32_MAX), FullWidth(1608637542));
    // An upper bound of 0 equals the implied lower bound, so this is the equal-bounds case and not
    // an error.
    EXPECT_EQ(fullWidth.Next(0), 0);

    // The 64-bit range is a remainder of the unsigned width, the whole range included.
    MT64 whole(42);
    MT64 reference(42);
    for (int i = 0; i < 4; ++i) {
        const uint64_t r = Raw64(reference);
        // The width is 2^64 - 1, so the remainder leaves r as it is unless r is UINT64_MAX. Adding
        // 2^63 wraps around: the first r, 13930160852258120406, becomes 4706788815403344598.
        // Unsigned arithmetic is needed because the width does not fit in int64_t.
        EXPECT_EQ(whole.Next(INT64_MIN, INT64_MAX), static_cast<int64_t>(0x8000000000000000ull + r % UINT64_MAX));
    }
    MT64 small(42);
    // The remainder by 20 is 6, so the result is -4.
    EXPECT_EQ(small.Next(int64_t{-10}, int64_t{10}), -10 + static_cast<int64_t>(13930160852258120406ull % 20));
    // Equal bounds have width 0, so they must be answered before a remainder is taken.
    EXPECT_EQ(MersenneTwisterUtil::Next(int64_t{7}, int64_t{7}, 12345), 7);
}

TEST(SeededRandomTests, BytesAreLittleEndianWithAPartialLastGroup) {
    MT32 random(42);
    std::array<uint8_t, 5> bytes{};
    random.NextBytes(bytes);
    EXPECT_EQ(bytes, (std::array<uint8_t, 5>{0x66, 0xDC, 0xE1, 0x5F, 0xB3}));  // 1608637542, then 0x...B3
    // The fifth byte took one byte of the second output and the other three were dropped, so the
    // third output follows.
    EXPECT_EQ(Raw32(random), 4083286876u);
    // An empty span draws nothing; the fourth output is still next.
    random.NextBytes({});
    EXPECT_EQ(Raw32(random), 787846414u);
}

TEST(SeededRandomTests, FactoriesSeedAsGiven) {
    MT32RandomFactory factory32(std::make_shared<FixedSeeds>(-1));
    MT64RandomFactory factory64(std::make_shared<FixedSeeds>(42));

    // -1 and 4294967295 have the same 32 bits, so the signed, unsigned and generated seeds must
    // lead to the same sequence.
    auto fromInt = factory32.Create(-1);
    auto fromUint = factory32.Create(4294967295u);
    auto fromSeeds = factory32.Create();
    EXPECT_EQ(fromInt->Seed(), 4294967295u);
    EXPECT_EQ(fromSeeds->Seed(), 4294967295u);
    for (int i = 0; i < 5; ++i) {
        const uint32_t expected = Raw32(*fromUint);
        EXPECT_EQ(Raw32(*fromInt), expected);
        EXPECT_EQ(Raw32(*fromSeeds), expected);
    }

    // The 64-bit core gets the 32 bits widened with zeros, not sign-extended.
    auto wide = factory64.Create(-1);
    EXPECT_EQ(Raw64(*wide), std::mt19937_64(4294967295ull)());
    EXPECT_EQ(Raw64(*factory64.Create()), 13930160852258120406ull);
    // An empty optional falls back to the seed generator, here 42, while a filled one is used as
    // it is; -2 becomes 4294967294.
    EXPECT_EQ(factory64.Create(std::optional<int32_t>{})->Seed(), 42u);
    EXPECT_EQ(factory64.Create(std::optional<uint32_t>{7u})->Seed(), 7u);
    EXPECT_EQ(factory64.Create(std::optional<int32_t>{-2})->Seed(), 4294967294u);

    EXPECT_EQ(MT64RandomFactory::Instance(), MT64RandomFactory::Instance());
    EXPECT_NE(MT32RandomFactory::Instance(), nullptr);
    EXPECT_EQ(Raw32(*MT32RandomFactory::Instance()->Create(42)), 1608637542u);
    EXPECT_NE(MT64RandomFactory::Instance()->Create(), nullptr);
}

TEST(SeedGeneratorTests, SeedsAreLittleEndianFromOneSourcePerThread) {
    std::atomic<int> sourcesMade{0};
    // The outer function makes a source and the inner one fills the bytes. The counter is atomic
    // because the outer one also runs on the second thread below.
    SeedGenerator seeds([&] {
        ++sourcesMade;
        return SeedGenerator::Source([](std::span<uint8_t> bytes) {
            // The last byte has its top bit set, so the seed 0x92345678 comes out negative, as
            // -1842063752, and a wrong byte order would show. The pattern covers a request of up
            // to four bytes.
            const uint8_t pattern[] = {0x78, 0x56, 0x34, 0x92};
            std::memcpy(bytes.data(), pattern, bytes.size());
        });
    });
    EXPECT_EQ(seeds.GetSeed(), static_cast<int32_t>(0x92345678u));
    EXPECT_EQ(seeds.GetSeed(), static_cast<int32_t>(0x92345678u));
    EXPECT_EQ(sourcesMade.load(), 1);
    // A second thread needs its own source, which raises the count to 2; join makes sure its call
    // has finished before the count is read.
    std::thread other([&] { (void)seeds.GetSeed(); });
    other.join();
    EXPECT_EQ(sourcesMade.load(), 2);

    seeds.Dispose();
    EXPECT_THROW((void)seeds.GetSeed(), Runtime::ObjectDisposedException);
}

TEST(SeedGeneratorTests, DefaultSourceIsSecureRandom) {
    SeedGenerator seeds;
    std::vector<int32_t> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(seeds.GetSeed());
    // Eight equal 32-bit draws from a secure source would mean it is broken.
    EXPECT_NE(std::count(drawn.begin(), drawn.end(), drawn.front()), 8);
    EXPECT_EQ(SeedGenerator::Instance(), SeedGenerator::Instance());
}

namespace Lists = Collections;

// Calling the sequence begins a new walk, so two calls with the same sequence draw separately.
template <class T>
std::vector<T> RandomTestsWalk(const Lists::RandomSequence<T>& sequence) {
    std::vector<T> items;
    for (const T& item : sequence()) items.push_back(item);
    return items;
}

TEST(SeededRandomListTests, UniquePicksEachItemOnceInDrawnOrder) {
    auto random = std::make_shared<MT32>(42);
    Lists::ListRandomizer randomizer(random);
    auto source = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"a", "b", "c"});

    // Asks for 5 of 3 items, so the walk ends when the items run out. The first output scaled to 3
    // gives index 1, "b"; the second scaled to the remaining "a" and "c" gives 1, "c"; then "a" is
    // left.
    auto unique = randomizer.GetRandom(source, 5, Lists::RandomCondition::Unique);
    // Nothing is drawn before the walk.
    EXPECT_EQ(RandomTestsWalk(unique), (std::vector<std::string>{"b", "c", "a"}));
    // A second walk starts over with a fresh copy and fresh draws.
    EXPECT_EQ(RandomTestsWalk(unique).size(), 3u);

    auto fresh = std::make_shared<MT32>(42);
    // Picks stay in the source, so all 5 are delivered. The first four outputs scaled to 3 give
    // the indexes 1, 2, 2 and 0, which are "b", "c", "c" and "a".
    auto duplicates = Lists::ListRandomizer(fresh).GetRandom(source, 5, Lists::RandomCondition::AllowDuplicates);
    EXPECT_EQ(RandomTestsWalk(duplicates), (std::vector<std::string>{"b", "c", "c", "a", "c"}));

    // Unique means each position once, not each value once, so two equal items are both returned.
    auto twice = std::make_shared<const std::vector<std::string>>(std::vector<std::string>{"x", "x"});
    EXPECT_EQ(RandomTestsWalk(randomizer.GetRandom(twice, 5, Lists::RandomCondition::Unique)),
              (std::vector<std::string>{"x", "x"}));
    EXPECT_EQ(RandomTestsWalk(randomizer.GetRandom(source, 2, Lists::RandomCondition::Unique)).size(), 2u);
}

TEST(SeededRandomListTests, EmptyAndMissingSources) {
    auto random = std::make_shared<MT32>(42);
    Lists::ListRandomizer randomizer(random);
    auto empty = std::make_shared<const std::vector<int>>();
    EXPECT_TRUE(RandomTestsWalk(randomizer.GetRandom(empty, 5, Lists::RandomCondition::Unique)).empty());
    EXPECT_TRUE(RandomTestsWalk(randomizer.GetRandom(empty, 5, Lists::RandomCondition::AllowDuplicates)).empty());
    // Neither walk over the empty source consumed an output.
    EXPECT_EQ(Raw32(*random), 1608637542u);

    try {
        (void)randomizer.GetRandom(std::shared_ptr<const std::vector<int>>(), 1, Lists::RandomCondition::Unique);
        FAIL() << "expected an error";
    } catch (const Runtime::ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "source");
    }

    // A live source emptied during a walk fails on the next pick instead of reading past its end.
    auto live = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    auto sequence =
        randomizer.GetRandom(std::shared_ptr<const std::vector<int>>(live), 3, Lists::RandomCondition::AllowDuplicates);
    // The first pick is made by begin, and clear then empties the vector that the sequence still
    // reads. Two of the three picks remain, so the increment has to choose from an empty list.
    auto walk = sequence();
    auto it = walk.begin();
    live->clear();
    EXPECT_THROW(++it, Runtime::ArgumentOutOfRangeException);
}

}  // namespace
}  // namespace Brask::Commons::System::Math::Random
