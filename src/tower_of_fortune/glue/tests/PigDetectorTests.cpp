// The pig detector's replacement of a dealt reward and its weighted rarity draw.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "bootstrap/commons/engine/IRandom.h"
#include "runtime/Exception.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/pig_detector/PigDetectorRewardReplacer.h"

namespace Brask::Tezra::RezidEdUrereru::PigDetector {
namespace {

using GameServer::Common::Models::Rewards::RewardType;

// Answers the integer draws it is given, in order, and records each range asked for.
class PigDetectorTestsScriptedRandom final : public Tezra::Commons::Stagebind::IRandom {
public:
    std::deque<int32_t> answers;
    std::vector<std::pair<int32_t, int32_t>> ranges;

    int32_t Range(int32_t min, int32_t max) override {
        // Recorded before the check for a missing answer, so the range of an unexpected draw is
        // kept too.
        ranges.emplace_back(min, max);
        // A draw that the test did not script raises an error instead of returning a made-up
        // number.
        if (answers.empty()) throw Runtime::InvalidOperationException("No scripted draw left.");
        const int32_t answer = answers.front();
        answers.pop_front();
        return answer;
    }
    float Range(float min, float) override { return min; }
};

struct PigDetectorTestsFixture {
    std::shared_ptr<PigDetectorTestsScriptedRandom> random = std::make_shared<PigDetectorTestsScriptedRandom>();
    PigDetectorConfiguration configuration = Enabled();

    static PigDetectorConfiguration Enabled() {
        PigDetectorConfiguration configuration;
        configuration.Enabled = true;
        return configuration;
    }
    // Builds the replacer from the configuration as it is at this moment, so the tests make their
    // changes before calling it.
    PigDetectorRewardReplacer Replacer() { return PigDetectorRewardReplacer(random, configuration); }
};

// Feathers is the one type here that may be replaced; HardCurrency is ignored, as the hand made up
// of it alone shows further down.
const std::vector<RewardType> kMixedHand = {RewardType::HardCurrency, RewardType::HardCurrency, RewardType::Feathers};

// Two draws decide the result. The spawn draw deals when it is at most the floor's percentage: on
// floor 15 a 20 passes and a 21 fails. The rarity draw then walks the weights: on floor 30 an 11
// is above Rare's 10 but within 10 + 5, which gives Epic with 4 charges.
TEST(PigDetectorTest, TheFloorsEntryDecidesChanceRarityAndCharges) {
    struct Case {
        int32_t floor;
        int32_t spawnDraw;
        int32_t rarityDraw;
        std::optional<Detector> detector;
        int32_t rarityTotal;
    };
    const Case cases[] = {
        // Floors 1 to 15: 20 %, always Rare.
        {15, 20, 10, Detector(Rarity::Rare, 2), 10},
        {1, 1, 0, Detector(Rarity::Rare, 2), 10},
        {15, 21, 0, std::nullopt, 0},
        // Floors 16 to 30: 15 %, Rare 10 then Epic 5.
        {16, 15, 10, Detector(Rarity::Rare, 2), 15},
        {30, 15, 11, Detector(Rarity::Epic, 4), 15},
        {16, 16, 0, std::nullopt, 0},
        // Floors 31 to 60: 10 %, Epic 15 then Legendary 5.
        {60, 10, 16, Detector(Rarity::Legendary, 6), 20},
    };
    for (const Case& c : cases) {
        PigDetectorTestsFixture fixture;
        fixture.random->answers = {c.spawnDraw, c.rarityDraw};
        PigDetectorRewardReplacer replacer = fixture.Replacer();
        std::optional<Detector> detector;
        // Costume is not in the hand, so reading Feathers afterwards proves that the output was
        // written, even in the cases where no detector is dealt.
        RewardType replaced = RewardType::Costume;
        EXPECT_EQ(replacer.TryReplaceRewardWithDetector(c.floor, kMixedHand, detector, replaced),
                  c.detector.has_value())
            << "floor " << c.floor;
        EXPECT_EQ(detector, c.detector) << "floor " << c.floor;
        EXPECT_EQ(replaced, RewardType::Feathers);
        ASSERT_FALSE(fixture.random->ranges.empty());
        // The upper bound is exclusive, so 101 gives draws from 1 to 100. The rarity range below
        // has its + 1 for the same reason: a total of 15 is asked for as 0 to 16.
        EXPECT_EQ(fixture.random->ranges[0], std::make_pair(1, 101));
        if (c.detector) {
            EXPECT_EQ(fixture.random->ranges.at(1), std::make_pair(0, c.rarityTotal + 1));
        }
    }
}

// The replaced type shows how far the method got. Disabled or without a candidate it is
// HardCurrency; on floors 61 and 0, which have no entry, the candidate has already been picked and
// is reported.
TEST(PigDetectorTest, NoDetectorWhenDisabledOnlyIgnoredTypesOrAFloorWithoutEntry) {
    struct Case {
        bool enabled;
        int32_t floor;
        std::vector<RewardType> hand;
        RewardType replaced;
    };
    const Case cases[] = {
        {false, 15, kMixedHand, RewardType::HardCurrency},
        {true, 15, {RewardType::HardCurrency, RewardType::HardCurrency}, RewardType::HardCurrency},
        {true, 15, {}, RewardType::HardCurrency},
        {true, 61, kMixedHand, RewardType::Feathers},
        {true, 0, {RewardType::Costume}, RewardType::Costume},
    };
    for (const Case& c : cases) {
        PigDetectorTestsFixture fixture;
        fixture.configuration.Enabled = c.enabled;
        PigDetectorRewardReplacer replacer = fixture.Replacer();
        // Starts out filled, so an empty value afterwards shows that the method clears the output
        // when it deals nothing.
        std::optional<Detector> detector = Detector(Rarity::Epic, 1);
        RewardType replaced = RewardType::Costume;
        EXPECT_FALSE(replacer.TryReplaceRewardWithDetector(c.floor, c.hand, detector, replaced)) << c.floor;
        EXPECT_FALSE(detector.has_value());
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_TRUE(fixture.random->ranges.empty()) << "no draw without a chance to deal";
    }
}

// The lowest draw is 1, so a percentage of 0 can never be reached, and the highest is 100, so a
// percentage of 100 always is.
TEST(PigDetectorTest, PercentagesOfZeroAndAHundredNeverAndAlwaysDeal) {
    for (int32_t draw : {1, 50, 100}) {
        for (int32_t percentage : {0, 100}) {
            PigDetectorTestsFixture fixture;
            fixture.configuration.FloorConfigurations[0].SpawnPercentage = percentage;
            fixture.random->answers = {draw, 0};
            PigDetectorRewardReplacer replacer = fixture.Replacer();
            std::optional<Detector> detector;
            RewardType replaced{};
            EXPECT_EQ(replacer.TryReplaceRewardWithDetector(3, kMixedHand, detector, replaced), percentage == 100)
                << percentage << " at " << draw;
        }
    }
}

// The running sums are 15 and 20. A draw of 15 still reaches the first, while 16 passes it and
// stops at the second. The draw starts at 0, which falls to the first entry as well.
TEST(PigDetectorTest, TheWeightedDrawTakesTheFirstEntryWhoseRunningSumReachesTheDraw) {
    PigDetectorFloorConfiguration floors;
    floors.RarityWeights = {{Rarity::Epic, 15}, {Rarity::Legendary, 5}};
    const std::pair<int32_t, Rarity> cases[] = {
        {0, Rarity::Epic}, {15, Rarity::Epic}, {16, Rarity::Legendary}, {20, Rarity::Legendary}};
    for (const auto& [r, rarity] : cases) {
        PigDetectorTestsFixture fixture;
        fixture.random->answers = {r};
        EXPECT_EQ(fixture.Replacer().GetWeightedRandomRarityFromFloorConfiguration(floors), rarity) << r;
    }
    // Weights of 0 leave the first entry.
    floors.RarityWeights = {{Rarity::Legendary, 0}, {Rarity::Rare, 0}};
    PigDetectorTestsFixture zeroes;
    // With a total of 0 the range is 0 to 1, exclusive, so 0 is the only possible draw, and the
    // first running sum of 0 already reaches it.
    zeroes.random->answers = {0};
    EXPECT_EQ(zeroes.Replacer().GetWeightedRandomRarityFromFloorConfiguration(floors), Rarity::Legendary);
    EXPECT_EQ(zeroes.random->ranges[0], std::make_pair(0, 1));
}

TEST(PigDetectorTest, AnEmptyWeightListRaisesANamedError) {
    PigDetectorTestsFixture fixture;
    fixture.configuration.FloorConfigurations[0].RarityWeights.clear();
    // The 1 passes the spawn check, so the call gets as far as the emptied weight list.
    fixture.random->answers = {1, 0};
    PigDetectorRewardReplacer replacer = fixture.Replacer();
    std::optional<Detector> detector;
    RewardType replaced{};
    try {
        replacer.TryReplaceRewardWithDetector(5, kMixedHand, detector, replaced);
        // Unlike FAIL, this does not leave the test, so the check on the detector below still
        // runs.
        ADD_FAILURE() << "no error raised";
    } catch (const Runtime::NullReferenceException& error) {
        EXPECT_EQ(error.Message(), "Cannot find any configured rarity");
    }
    EXPECT_FALSE(detector.has_value());
}

TEST(PigDetectorTest, ARarityWithoutChargesDealsNoDetectorAndLogsAnError) {
    PigDetectorTestsFixture fixture;
    // Charges are looked up by the rarity's name, so removing this key leaves a rarity that can be
    // drawn but has no charges.
    fixture.configuration.ChargesConfiguration.erase("Rare");
    fixture.random->answers = {1, 0};
    PigDetectorRewardReplacer replacer = fixture.Replacer();
    std::optional<Detector> detector;
    RewardType replaced{};
    // Has to exist before the call so that it can catch the error logged there. This case is
    // logged and answered with false, while an empty weight list throws.
    TestSupport::ExpectLoggedErrors expected("ChargesConfiguration has no entry for the rarity Rare");
    EXPECT_FALSE(replacer.TryReplaceRewardWithDetector(5, kMixedHand, detector, replaced));
    EXPECT_FALSE(detector.has_value());
    EXPECT_EQ(expected.Count(), 1u);
}

}  // namespace
}  // namespace Brask::Tezra::RezidEdUrereru::PigDetector
