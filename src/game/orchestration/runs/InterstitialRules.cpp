/*
 * Answers from a run's facts and the tweak configuration alone, with no state of its own; the run
 * type can end the decision before the other conditions are looked at.
 */
#include "game/orchestration/runs/InterstitialRules.h"

namespace Brask::Tezra::GameStates {

namespace {

// Tests presence only: a key stored with the value false still counts as there, and null metadata
// holds no key.
bool InterstitialRulesHas(const Metadata* metadata, const char* key) {
    return metadata != nullptr && metadata->contains(key);
}

}  // namespace

bool ShouldStartInterstitial(const InterstitialRunFacts& facts, const Configuration::TweakDataConfiguration& tweak) {
    if (facts.RunType == Run::RunType::Boss) return false;
    if (facts.RunType == Run::RunType::Tutorial && !facts.LevelCompleted) return false;
    const bool brandedSpellAllows = !InterstitialRulesHas(facts.MetaData, "brandedSpellWasGiven") ||
                                    (tweak.EnableInterstitialsAfterBrandedSpell &&
                                     (!InterstitialRulesHas(facts.MetaData, "brandedSpellBannerShown") ||
                                      tweak.EnableInterstitialsAfterBrandedSpellPayoff));
    return brandedSpellAllows && facts.TimesAdsWasWatched < 1 && facts.TotalLevelNumber >= tweak.InterstitialStartLevel;
}

}  // namespace Brask::Tezra::GameStates
