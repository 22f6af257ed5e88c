#pragma once
// Whether leaving a saga run may start an interstitial: never after a boss run, after a tutorial
// run only once its level is completed, and otherwise only from the configured level on, when no
// advertisement was watched in the run and a branded spell given in it (and its pay-off banner
// shown) does not hold it back.

#include <cstdint>

#include "player/sections/game/run/RunType.h"
#include "game/orchestration/runs/Metadata.h"
#include "player/config/TweakDataConfiguration.h"

namespace Brask::Tezra::GameStates {

struct InterstitialRunFacts {
    Run::RunType RunType = Run::RunType::Normal;
    // Whether the player has completed the run's level (this run included).
    bool LevelCompleted = false;
    const Metadata* MetaData = nullptr;
    int32_t TimesAdsWasWatched = 0;
    int32_t TotalLevelNumber = 0;
};

bool ShouldStartInterstitial(const InterstitialRunFacts& facts, const Configuration::TweakDataConfiguration& tweak);

}  // namespace Brask::Tezra::GameStates
