// The profile frames' curve: tiers, requirements and the progress bar of the built-in curve, a
// curve with a repeated entry, and which XP another player's frame shows.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "social/progress/FramesConfig.h"

namespace Brask::Tezra::Social {
namespace {

// Tiers taken from XP count from 0, while the ByLevel lookups count from 1: tier 10 is the top
// one, and its requirement of 3395 is read with level 11.
TEST(FramesConfigTest, TheBuiltInCurveGivesTiersRequirementsAndBars) {
    const FramesConfig frames;
    EXPECT_EQ(frames.GetMaxFrameLevel(), 11);
    struct Case {
        int32_t xp;
        int32_t tier;
        int32_t assetIndex;
        int32_t next;
        int32_t last;
        float bar;
        int32_t assetXp;
    };
    // The bar is the share of the way from the current requirement to the next: 100 XP lies
    // between 75 and 275, so (100 - 75) / 200 = 0.125. Negative XP has no tier but still gets the
    // first asset and a full bar. From 3395 on there is no next tier, so index and requirements
    // are -1 while GetAsset still gives the top entry.
    const Case cases[] = {
        {-1, -1, -1, -1, -1, 1.0f, 0},      {0, 0, 0, 25, 0, 0.0f, 0},
        {24, 0, 0, 25, 0, 0.96f, 0},        {25, 1, 1, 75, 25, 0.0f, 25},
        {100, 2, 2, 275, 75, 0.125f, 75},   {3394, 9, 9, 3395, 2675, 719.0f / 720, 2675},
        {3395, 10, -1, -1, -1, 1.0f, 3395}, {99999, 10, -1, -1, -1, 1.0f, 3395},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frames.GetFrameLevel(c.xp), c.tier) << c.xp;
        EXPECT_EQ(frames.GetFrameLevelAssetIndex(c.xp), c.assetIndex) << c.xp;
        EXPECT_EQ(frames.GetNextFrameLevelXpRequirement(c.xp), c.next) << c.xp;
        EXPECT_EQ(frames.GetLastFrameLevelXpRequirement(c.xp), c.last) << c.xp;
        EXPECT_FLOAT_EQ(frames.FrameProgress(c.xp), c.bar) << c.xp;
        ASSERT_NE(frames.GetAsset(c.xp), nullptr);
        EXPECT_EQ(frames.GetAsset(c.xp)->Xp, c.assetXp) << c.xp;
    }
    EXPECT_EQ(frames.GetXpReqByLevel(1), 0);
    EXPECT_EQ(frames.GetXpReqByLevel(11), 3395);
    EXPECT_EQ(frames.GetXpReqByLevel(12), -1);
    EXPECT_EQ(frames.GetAssetByLevel(12), nullptr);
    EXPECT_EQ(frames.GetLocaKeyForFrameLevel(3), "Player-Frame-3");
}

TEST(FramesConfigTest, ARepeatedEntryOrAnEmptyCurveNeverDividesByZero) {
    // XP 25 matches tiers 1 and 2, and the higher wins. At 50 XP the bar is (50 - 25) / (75 - 25)
    // = 0.5.
    const FramesConfig repeated({{0}, {25}, {25}, {75}});
    EXPECT_EQ(repeated.GetFrameLevel(25), 2) << "the highest tier at or below the XP";
    EXPECT_FLOAT_EQ(repeated.FrameProgress(50), 0.5f);
    // Here the repeated entry is the top one, so there is no next requirement and the bar is full.
    const FramesConfig flatTop({{0}, {25}, {25}});
    EXPECT_FLOAT_EQ(flatTop.FrameProgress(25), 1.0f);
    // An explicit empty list gives a curve without entries, unlike the default constructor, which
    // gives the built-in one.
    const FramesConfig none(std::vector<FrameAsset>{});
    EXPECT_EQ(none.GetFrameLevel(10), -1);
    EXPECT_EQ(none.GetAsset(10), nullptr);
    EXPECT_FLOAT_EQ(none.FrameProgress(10), 1.0f);
}

TEST(FramesConfigTest, AnotherPlayersXpCountsOnlyInTheCurrentSeason) {
    struct Case {
        std::string player;
        int32_t lastSeason;
        bool placeholder;
        std::optional<int32_t> season;
        int32_t shown;
    };
    // Only the first row drops to 0: another player whose last season, 4, is not the current 5.
    // The local player, an unknown current season and a placeholder each keep the 900 XP.
    const Case cases[] = {
        {"other", 4, false, 5, 0}, {"other", 5, false, 5, 900},
        {"me", 1, false, 5, 900},  {"other", 1, false, std::nullopt, 900},
        {"", 0, true, 5, 900},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameXpForDisplay(c.player, 900, c.lastSeason, c.placeholder, "me", c.season), c.shown) << c.player;
    EXPECT_EQ(FramesConfig().GetFrameLevel(FrameXpForDisplay("other", 900, 4, false, "me", 5)), 0);
}

}  // namespace
}  // namespace Brask::Tezra::Social
