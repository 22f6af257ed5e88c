#pragma once
// A section of the master configuration (key "SagaMapConfiguration"): the daily level limit, the
// tutorial hand, the flock-power recommendations, the levels' star thresholds and starting birds,
// and the chapters replaced by other chapter assets. Members not named here are ignored.
//
// Maps keyed by a level use the level's total level number written in decimal digits ("12").

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"

namespace Brask::Tezra::Saga {

// One chapter replaced by another chapter asset.
struct ChapterOverrideData {
    // The key of the map's matching chapter scenery override.
    std::string ChapterKey;
    // The 1-based chapter position it replaces.
    int32_t ChapterNumber = 0;
    // The packaged asset name of the replacement chapter.
    std::string ChapterDefinitionOverride;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ChapterKey", s.ChapterKey);
        v("ChapterNumber", s.ChapterNumber);
        v("ChapterDefinitionOverride", s.ChapterDefinitionOverride);
    }
};

struct SagaMapConfiguration {
    // The tutorial hand points at the player's level only up to this level number.
    int32_t TutorialHandMaxLevelNumber = 16;
    bool UseDailyLevelLimit = false;
    // Levels in one day's window.
    int32_t DailyLevelLimit = 8;
    // The limit becomes active once the last unlocked level reaches this number.
    int32_t DailyLevelLimitStartLevel = 5;
    bool UseFlockPowerRecommendedLobbyNormalBoss = false;
    bool UseFlockPowerRecommendedLobbyScore = false;
    bool UseFlockPowerRecommendedLossScreenNormalBoss = false;
    bool UseFlockPowerRecommendedLossScreenScore = false;
    // By total level number: entry 0 is level 1.
    std::vector<int32_t> RecommendedFlockPower;
    Runtime::OrderedDictionary<std::string, std::vector<int32_t>> StarThresholds;
    // The bird card to deal first in the level.
    Runtime::OrderedDictionary<std::string, std::string> StartLevelWithBirdId;
    std::vector<ChapterOverrideData> AlternativeChapters;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("TutorialHandMaxLevelNumber", s.TutorialHandMaxLevelNumber);
        v("UseDailyLevelLimit", s.UseDailyLevelLimit);
        v("DailyLevelLimit", s.DailyLevelLimit);
        v("DailyLevelLimitStartLevel", s.DailyLevelLimitStartLevel);
        v("UseFlockPowerRecommendedLobbyNormalBoss", s.UseFlockPowerRecommendedLobbyNormalBoss);
        v("UseFlockPowerRecommendedLobbyScore", s.UseFlockPowerRecommendedLobbyScore);
        v("UseFlockPowerRecommendedLossScreenNormalBoss", s.UseFlockPowerRecommendedLossScreenNormalBoss);
        v("UseFlockPowerRecommendedLossScreenScore", s.UseFlockPowerRecommendedLossScreenScore);
        v("RecommendedFlockPower", s.RecommendedFlockPower);
        v("StarThresholds", s.StarThresholds);
        v("StartLevelWithBirdId", s.StartLevelWithBirdId);
        v("AlternativeChapters", s.AlternativeChapters);
    }
};

}  // namespace Brask::Tezra::Saga
