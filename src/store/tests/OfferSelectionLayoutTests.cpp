/*
 * Checks the pure arithmetic behind the offer selection: where slots and arrows sit, which slot a
 * step reaches and when a drag turns the page. Positions are measured from the centre of the view,
 * with the focused slot at 0.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "store/offers/screens/OfferSelectionLayout.h"

namespace Brask::Tezra::Offers {
namespace {

TEST(OfferSelectionLayoutTest, NeighboursPeekInFromTheEdgesAndTheSlotsBeyondTouch) {
    // Screens 800 wide centred on their slot; a viewport 2400 wide.
    const std::vector<OfferSelectionSlotWidths> slots(5, {400.0f, 400.0f});
    // The third argument is half the view's width. The slots beyond the neighbours follow at full
    // width: 1520 + 400 + 400 = 2320.
    std::vector<float> x = OfferSelectionTargetPositions(slots, 2, 1200.0f);
    // A neighbour reaches 80 into the view: 1200 - 80 + 400.
    EXPECT_EQ(x, (std::vector<float>{-2320.0f, -1520.0f, 0.0f, 1520.0f, 2320.0f}));

    // On a narrow view the padding wins: 400 + 400 + 64.
    x = OfferSelectionTargetPositions(slots, 0, 300.0f);
    // Peeking in would give only 300 - 80 + 400 = 620, which would overlap the focused screen, so
    // the larger 864 is used.
    EXPECT_EQ(x, (std::vector<float>{0.0f, 864.0f, 1664.0f, 2464.0f, 3264.0f}));
    x = OfferSelectionTargetPositions(slots, 4, 300.0f);
    EXPECT_EQ(x, (std::vector<float>{-3264.0f, -2464.0f, -1664.0f, -864.0f, 0.0f}));

    // Uneven screens: the neighbour's own edge counts.
    x = OfferSelectionTargetPositions({{100.0f, 300.0f}, {200.0f, 200.0f}}, 0, 300.0f);
    // The focused screen's right part, the padding and the neighbour's left part add up: 300 + 64
    // + 200 = 564.
    EXPECT_EQ(x, (std::vector<float>{0.0f, 564.0f}));
    EXPECT_TRUE(OfferSelectionTargetPositions({}, 0, 300.0f).empty());
}

TEST(OfferSelectionLayoutTest, StepsWrapAtBothEnds) {
    struct Case {
        size_t current, count;
        int32_t direction;
        size_t slot;
        bool wraps;
    };
    // With a single slot a step leads back to slot 0 and still counts as a wrap.
    for (const Case& c : {Case{0, 3, 1, 1, false}, Case{1, 3, 1, 2, false}, Case{2, 3, 1, 0, true},
                          Case{2, 3, -1, 1, false}, Case{0, 3, -1, 2, true}, Case{0, 1, 1, 0, true}}) {
        const OfferSelectionStep step = OfferSelectionStepFrom(c.current, c.count, c.direction);
        EXPECT_EQ(step.Slot, c.slot) << c.current << " " << c.direction;
        EXPECT_EQ(step.WrapsAround, c.wraps) << c.current << " " << c.direction;
    }
}

TEST(OfferSelectionLayoutTest, OnlyAFastDragOverTheLastIntervalTurnsThePage) {
    struct Case {
        const char* name;
        std::vector<std::pair<float, float>> samples;  // time, content x
        float releasedAt;
        std::optional<int32_t> step;
    };
    // Speed decides, not distance alone: 60 in 0.1 s is 600 per second and turns, 20 in 0.15 s is
    // about 133 and does not. In the fourth case the early 100 no longer counts, since the content
    // rests from 1.5 to 1.6.
    const Case cases[] = {
        {"60 to the left in 0.1 s: next", {{1.0f, 0.0f}, {1.05f, -30.0f}, {1.1f, -60.0f}}, 1.1f, 1},
        {"60 to the right in 0.1 s: previous", {{1.0f, 0.0f}, {1.1f, 60.0f}}, 1.1f, -1},
        {"20 in 0.15 s: no turn", {{1.0f, 0.0f}, {1.075f, -10.0f}, {1.15f, -20.0f}}, 1.15f, std::nullopt},
        {"a fast drag long ago, then still",
         {{1.0f, 0.0f}, {1.05f, -100.0f}, {1.5f, -100.0f}, {1.6f, -100.0f}},
         1.6f,
         std::nullopt},
        {"a single sample", {{1.0f, 0.0f}}, 1.0f, std::nullopt},
    };
    for (const Case& c : cases) {
        OfferSelectionSwipe swipe;
        for (const auto& [time, x] : c.samples) swipe.AddSample(time, x);
        EXPECT_EQ(swipe.Release(c.releasedAt), c.step) << c.name;
        // Release also drops the samples, whether or not the page turns, so the next drag starts
        // empty.
        EXPECT_FALSE(swipe.HasSamples()) << c.name;
    }
}

TEST(OfferSelectionLayoutTest, TheArrowsSitBetweenTheScreenEdgeAndTheWideArea) {
    OfferSelectionArrows arrows = OfferSelectionArrowPositions(2400.0f, 1080.0f);
    // Halfway between the view's edge at 1200 and the 16:9 edge at 960 is 1080; less 132 that
    // gives 948.
    EXPECT_FLOAT_EQ(arrows.LeftX, -948.0f);
    EXPECT_FLOAT_EQ(arrows.RightX, 948.0f);
    // A 4:3 view is narrower than its 16:9 area: both edges agree.
    arrows = OfferSelectionArrowPositions(1440.0f, 1080.0f);
    EXPECT_FLOAT_EQ(arrows.LeftX, 132.0f - 720.0f);
    EXPECT_FLOAT_EQ(arrows.RightX, 720.0f - 132.0f);
}

}  // namespace
}  // namespace Brask::Tezra::Offers
