/*
 * Pins the numbers behind run seeds: the generators, the string hash, the choice of a seed for a
 * level and the choice of a generator for a room. Expected seeds are rebuilt from their parts: a
 * level id is hashed, combined with the configured offset, and the result seeds a twister whose
 * draws form the level's family of candidates. The container's random source is replaced by a
 * queue, so a test decides which candidate is drawn and can count the draws. Exact values matter,
 * since a changed generator would give different runs for the same seed.
 */
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/level/RunSeeds.h"
#include "game/level/tests/LevelTestSupport.h"
#include "player/config/TweakDataConfiguration.h"
#include "runtime/Exception.h"
#include "ui/widgets/PlayerNames.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::Level {
namespace {

using Run::RunSeed;
using UI::Widgets::KXRandom;

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Answers the queued draws, then 0.
struct QueuedRandom {
    // Held by pointer so that the function given to the container and the test share one queue:
    // draws assigned after the container is made still reach it.
    std::shared_ptr<std::deque<int32_t>> draws = std::make_shared<std::deque<int32_t>>();
    std::shared_ptr<std::vector<int32_t>> counts = std::make_shared<std::vector<int32_t>>();
    RunSeedContainer::GlobalRandom Function() const {
        return [draws = draws, counts = counts](int32_t count) {
            // Recorded before the queue is looked at, so draws answered with the default 0 are
            // counted too.
            counts->push_back(count);
            if (draws->empty()) return 0;
            int32_t value = draws->front();
            draws->pop_front();
            return value;
        };
    }
};

// The k-th draw, counted from 0, of a fresh generator: k = 0 draws once, k = 5 draws six times and
// returns the last. This is candidate k of the family that the seed stands for.
int32_t TwisterValue(int32_t seed, int32_t k) {
    KXRandom random(seed);
    int32_t value = 0;
    for (int32_t i = 0; i <= k; ++i) value = random.Next();
    return value;
}

TEST(RunSeedTest, DerivesItsSixSeedsFromTheGenerator) {
    Commons::System::SystemRandom random(0);
    std::vector<int32_t> draws;
    for (int i = 0; i < 6; ++i) draws.push_back(random.Next());
    EXPECT_EQ(draws, (std::vector<int32_t>{1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957}));

    RunSeed seed(0);
    EXPECT_EQ(seed, RunSeed(1559595546, 1755192844, 1649316166, 1198642031, 442452829, 1200195957, 0));
    EXPECT_EQ(seed.LossyCombinedSeed(), 1559595546 ^ 1755192844 ^ 1649316166 ^ 1198642031 ^ 442452829 ^ 1200195957);
    // The combined seed is the XOR of the six parts. The seventh argument, 99 here, takes no part
    // in it, so 7 with five zeros stays 7.
    EXPECT_EQ(RunSeed(7, 0, 0, 0, 0, 0, 99).LossyCombinedSeed(), 7);

    EXPECT_EQ(RunSeed::GetHashFromString(""), 982451653);
    EXPECT_EQ(RunSeed::GetHashFromString("abc"), 204282317);
    // Seeding with text is the same as seeding with the hash of the text.
    EXPECT_EQ(RunSeed("abc"), RunSeed(204282317));
    // The most negative seed seeds like the largest one.
    EXPECT_EQ(RunSeed(std::numeric_limits<int32_t>::min()).TowerListSeed(),
              RunSeed(std::numeric_limits<int32_t>::max()).TowerListSeed());
}

TEST(RunSeedTest, TheTwisterDrawsFiftyThreeBitSamples) {
    // MT19937 seeded with 5489 gives 3499211612 and 581869302 first:
    // (109350362 * 2^26 + 9091707) / 2^53 * 2147483647, truncated.
    KXRandom random(5489);
    EXPECT_EQ(random.Next(), 1749605793);
    KXRandom negative(-1);
    KXRandom pattern(static_cast<int32_t>(0xFFFFFFFFu));
    EXPECT_EQ(negative.Next(), pattern.Next());
}

TEST(RunSeedTest, TheTwisterBoundedDrawsScaleTheSameSample) {
    // 3499211612 and 581869302 give the sample 0.8147236863931789.
    KXRandom a(5489);
    EXPECT_DOUBLE_EQ(a.NextDouble(), 0.8147236863931789);
    KXRandom b(5489);
    EXPECT_EQ(b.NextFloat(), 0.8147236863931789f);
    KXRandom c(5489);
    // 0.8147 * 10 = 8.147, truncated to 8.
    EXPECT_EQ(c.Next(10), 8);
    KXRandom d(5489);
    // The sample is scaled by the width of the range and moved to its lower bound: -5 + 0.8147 *
    // 10 = 3.147, so 3. The upper bound itself is excluded.
    EXPECT_EQ(d.Next(-5, 5), 3);
    // Bounds 0 and 1 draw nothing: the next draw is still the first sample.
    KXRandom e(5489);
    EXPECT_EQ(e.Next(0), 0);
    EXPECT_EQ(e.Next(1), 0);
    EXPECT_EQ(e.Next(3, 4), 3);
    EXPECT_EQ(e.Next(), 1749605793);
    EXPECT_THROW(e.Next(-1), Runtime::ArgumentOutOfRangeException);
    EXPECT_THROW(e.Next(4, 4), Runtime::ArgumentOutOfRangeException);
}

class RunSeedContainerTest : public ::testing::Test {
protected:
    RunSeedContainerTest()
        : tweak(std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>()) {}

    RunSeedContainer Make() { return RunSeedContainer(tweak, random.Function()); }
    // Reads the offset at the time of the call, so a test that changes the offset must do so
    // before it computes an expected seed.
    int32_t Base(const std::string& id) const {
        return RunSeed::GetHashFromString(id) ^ tweak->value.RunSeedBaseSeedOffset;
    }

    std::shared_ptr<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>> tweak;
    QueuedRandom random;
};

TEST_F(RunSeedContainerTest, TheRandomStrategyAvoidsTheRecentSeeds) {
    RunSeedContainer container = Make();
    const int32_t base = Base("Level1");
    *random.draws = {0, 1, 2, 0};
    const RunSeed a = container.GetRandomSeed("Level1", -1);
    const RunSeed b = container.GetRandomSeed("Level1", -1);
    const RunSeed c = container.GetRandomSeed("Level1", -1);
    EXPECT_EQ(a, RunSeed(TwisterValue(base, 0)));
    EXPECT_EQ(b, RunSeed(TwisterValue(base, 1)));
    EXPECT_EQ(c, RunSeed(TwisterValue(base, 2)));
    // The history holds the combined seeds of the last two picks, oldest first. The third pick
    // pushed out the first.
    EXPECT_EQ(container.PreviousSeeds(), (std::vector<int32_t>{b.LossyCombinedSeed(), c.LossyCombinedSeed()}));
    EXPECT_EQ(container.LatestSelectedSeedIndex, 2);
    // A has left the history and may come again.
    EXPECT_EQ(container.GetRandomSeed("Level1", -1), a);
    // One draw per call shows that no candidate was rejected, and 10 is the size of the family
    // under the fixture's settings.
    EXPECT_EQ(*random.counts, (std::vector<int32_t>{10, 10, 10, 10}));
}

TEST_F(RunSeedContainerTest, ARepeatIsRetriedAndForcingAcceptsIt) {
    RunSeedContainer container = Make();
    const int32_t base = Base("L");
    *random.draws = {3, 3, 5};
    const RunSeed first = container.GetRandomSeed("L", 7);
    // The second call draws 3 (a repeat), then 5.
    EXPECT_EQ(container.GetRandomSeed("L", 7), RunSeed(TwisterValue(base, 5)));
    EXPECT_EQ(random.counts->size(), 3u);

    // A forced index skips both the draw and the check for repeats: candidate 3 is still in the
    // history but is returned, and the draw count stays at 3. The flag clears itself, so it holds
    // for one call.
    container.ForceNextSeedIndexToSelect = true;
    container.NextSeedIndexToSelect = 3;
    EXPECT_EQ(container.GetRandomSeed("L", 7), first);
    EXPECT_FALSE(container.ForceNextSeedIndexToSelect);
    EXPECT_EQ(container.LatestSelectedSeedIndex, 3);
    EXPECT_EQ(random.counts->size(), 3u);
}

TEST_F(RunSeedContainerTest, FiftyMissesKeepTheLastCandidate) {
    tweak->value.RunSeedDefaultNumSeeds = 0;  // counts as one candidate
    RunSeedContainer container = Make();
    const RunSeed only = container.GetRandomSeed("L", -1);
    EXPECT_EQ(only, RunSeed(TwisterValue(Base("L"), 0)));
    // A marker value: a normal pick would write 0 here, so a 9 left afterwards shows that running
    // out of retries does not update the index.
    container.LatestSelectedSeedIndex = 9;
    EXPECT_EQ(container.GetRandomSeed("L", -1), only);
    // One draw for the first pick, then one per retry. The only candidate is already in the
    // history, so each retry misses and the last candidate is returned as it is.
    EXPECT_EQ(random.counts->size(), 1u + RunSeedContainer::BruteForceRetryCount);
    EXPECT_EQ(container.LatestSelectedSeedIndex, 9);
    for (int32_t count : *random.counts) EXPECT_EQ(count, 1);
}

TEST_F(RunSeedContainerTest, TheOrderedStrategyWalksTheFamilyPerRetry) {
    tweak->value.RunSeedSelectionOrderSeed = 77;
    tweak->value.RunSeedBaseSeedOffset = 5;
    RunSeedContainer container = Make();
    // Level id, order seed and retry number are joined as text, here "Lvl772". The first draw from
    // that hash, modulo the family size of 10, picks the candidate.
    const int32_t order = RunSeed::GetHashFromString("Lvl" + std::to_string(77) + std::to_string(2));
    const int32_t k = TwisterValue(order, 0) % 10;
    EXPECT_EQ(container.GetRandomSeed("Lvl", 2), RunSeed(TwisterValue(Base("Lvl"), k)));
    // Retry -1 takes the random strategy, whatever the order seed.
    *random.draws = {4};
    EXPECT_EQ(container.GetRandomSeed("Lvl", -1), RunSeed(TwisterValue(Base("Lvl"), 4)));
    // Only the random strategy asks the injected source, so the ordered pick before it left no
    // count.
    EXPECT_EQ(random.counts->size(), 1u);
}

TEST_F(RunSeedContainerTest, OverridesReplaceTheFamily) {
    RunSeedContainer container = Make();
    EXPECT_THROW(container.AddOverride("L", {}), Runtime::ArgumentException);
    container.AddOverride("L", {RunSeed(1), RunSeed(2)});
    // A level takes one override list. The refused second list changes nothing: the draws below
    // are still made among 2 seeds.
    EXPECT_THROW(container.AddOverride("L", {RunSeed(3)}), Runtime::ArgumentException);
    *random.draws = {1, 1, 0};
    EXPECT_EQ(container.GetRandomSeed("L", 4), RunSeed(2));
    // The queue gives index 1 again, a repeat, then index 0. Overrides go through the same history
    // check as generated families.
    EXPECT_EQ(container.GetRandomSeed("L", 4), RunSeed(1));
    EXPECT_EQ(*random.counts, (std::vector<int32_t>{2, 2, 2}));
}

TEST(RandomizeRunHelperTest, PicksThePerRoomGeneratorOrTheFirst) {
    // The empty lists are logged.
    TestSupport::ExpectLoggedErrors expected("list can not be empty");
    auto randoms = RandomizeRunHelper::GenerateRandomsFromSeeds({11, 22, 33});
    ASSERT_EQ(randoms.size(), 3u);
    EXPECT_EQ(RandomizeRunHelper::GetRandomForRoom(randoms, 1), randoms[1]);
    // An index past the end falls back to the first generator instead of failing.
    EXPECT_EQ(RandomizeRunHelper::GetRandomForRoom(randoms, 5), randoms[0]);
    EXPECT_EQ(randoms[2]->Next(), Commons::System::SystemRandom(33).Next());
    EXPECT_EQ(RandomizeRunHelper::GetSeedFromIndex({4}, 0), 4);
    EXPECT_EQ(RandomizeRunHelper::GetSeedFromIndex({4}, 7), 4);

    Testing::LogCapture log;
    // An empty list is logged and answered with a fixed seed, so a run without seeds is still
    // repeatable.
    EXPECT_EQ(RandomizeRunHelper::GetSeedFromIndex({}, 0), 425235);
    EXPECT_EQ(RandomizeRunHelper::GetRandomForRoom({}, 0)->Next(), Commons::System::SystemRandom(425235).Next());
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.lines[0].message, "To get the seed from index, seeds list can not be empty");
    EXPECT_EQ(log.lines[1].message, "To get the random from room index, randoms list can not be empty");

    // Generators held by value: the same lookup, the fallback made in the caller's slot.
    std::vector<RunRandom> held{RunRandom(11), RunRandom(22)};
    // The caller owns this slot because the lookup returns a reference: a generator made for an
    // empty list must outlive the call. It stays empty while the list has an element to offer.
    std::optional<RunRandom> fallback;
    // Addresses are compared because a copy would advance separately and leave the room's own
    // generator unchanged.
    EXPECT_EQ(&RandomizeRunHelper::GetRandomForRoom(held, 1, fallback), &held[1]);
    EXPECT_EQ(&RandomizeRunHelper::GetRandomForRoom(held, 2, fallback), &held[0]);
    EXPECT_FALSE(fallback.has_value());
    std::vector<RunRandom> none;
    EXPECT_EQ(&RandomizeRunHelper::GetRandomForRoom(none, 0, fallback), &*fallback);
    EXPECT_EQ(fallback->Next(), Commons::System::SystemRandom(425235).Next());
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[2].message, log.lines[1].message);
}

}  // namespace
}  // namespace Brask::Tezra::Level
