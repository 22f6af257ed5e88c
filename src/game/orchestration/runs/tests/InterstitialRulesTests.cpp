/*
 * Checks when a run may be followed by an interstitial: each table row becomes run facts plus
 * tweak switches, goes through ShouldStartInterstitial, and the answer is compared with the row's
 * expectation. A second test passes no metadata at all.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/orchestration/runs/InterstitialRules.h"

namespace Brask::Tezra::GameStates {
namespace {

struct Case {
    const char* name;
    Run::RunType runType;
    bool levelCompleted;
    bool spellGiven;
    bool bannerShown;
    bool afterSpell;
    bool afterPayoff;
    int32_t adsWatched;
    int32_t totalLevel;
    bool expected;
};

TEST(InterstitialRulesTests, TheRunTypeTheBrandedSpellTheAdsAndTheLevelDecide) {
    using Run::RunType;
    const std::vector<Case> cases = {
        {"a plain run from the start level", RunType::Normal, false, false, false, false, false, 0, 13, true},
        {"a level below the start level", RunType::Normal, true, false, false, false, false, 0, 12, false},
        {"a boss run", RunType::Boss, true, false, false, true, true, 0, 40, false},
        {"a tutorial run of a new level", RunType::Tutorial, false, false, false, false, false, 0, 40, false},
        {"a tutorial run of a completed level", RunType::Tutorial, true, false, false, false, false, 0, 40, true},
        {"an advertisement watched", RunType::Normal, true, false, false, false, false, 1, 40, false},
        {"a spell given, interstitials after it off", RunType::Normal, true, true, false, false, true, 0, 40, false},
        {"a spell given without its banner", RunType::Normal, true, true, false, true, false, 0, 40, true},
        {"a banner shown, pay-off interstitials off", RunType::Normal, true, true, true, true, false, 0, 40, false},
        {"a banner shown, both switches on", RunType::Normal, true, true, true, true, true, 0, 40, true},
        {"a banner shown, only the pay-off switch on", RunType::Normal, true, true, true, false, true, 0, 40, false},
    };
    for (const Case& c : cases) {
        Configuration::TweakDataConfiguration tweak;
        // The start level is inclusive: a total level of 13 gets the interstitial and 12 does not.
        tweak.InterstitialStartLevel = 13;
        tweak.EnableInterstitialsAfterBrandedSpell = c.afterSpell;
        tweak.EnableInterstitialsAfterBrandedSpellPayoff = c.afterPayoff;
        Metadata metadata;
        // The key is added only when the fact holds, so the other rows exercise a missing key
        // rather than a stored false.
        if (c.spellGiven) metadata["brandedSpellWasGiven"] = true;
        if (c.bannerShown) metadata["brandedSpellBannerShown"] = true;
        // The facts point at this metadata instead of owning it, so it must stay alive through the
        // call below.
        const InterstitialRunFacts facts{c.runType, c.levelCompleted, &metadata, c.adsWatched, c.totalLevel};
        EXPECT_EQ(ShouldStartInterstitial(facts, tweak), c.expected) << c.name;
    }
}

TEST(InterstitialRulesTests, ARunWithoutMetadataCountsAsOneWithoutABrandedSpell) {
    Configuration::TweakDataConfiguration tweak;
    // The level equals the configured start level, the lowest that passes, and the run is a normal
    // one without ads, so a refusal here could come only from the null metadata.
    EXPECT_TRUE(
        ShouldStartInterstitial({Run::RunType::Normal, false, nullptr, 0, tweak.InterstitialStartLevel}, tweak));
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
