/*
 * Describes two separate configurations as plain data: the rules for raising the bird and the food
 * it can get each day. Each has a name and a list with one entry per level, and the entries carry
 * no level number, so only their position ties them to a level. Both lists therefore have to keep
 * the same level order. Each record maps its own fields in JsonFields, and the outer records reach
 * the inner ones through their list or map.
 */
#pragma once
// The pet bird's rules per level, and its daily food by source.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"

namespace Brask::Tezra::GameServer::Common::Models::Configs {

// The names serve as JSON keys in Sources, so renaming a member changes the JSON format as well as
// the code.
enum class HatchlingFoodSource : int32_t {
    None = 0,
    Run = 1,
    WinningStreak = 2,
    Gachas = 3,
    RezidEdUrereru = 4,
    DailyChallenge = 5,
    GruntharPanic = 6,
    DailyDeals = 7,
};
// Repeats the members by hand; a new source has to be added both above and here.
TEZRA_ENUM(HatchlingFoodSource, None, Run, WinningStreak, Gachas, RezidEdUrereru, DailyChallenge, GruntharPanic,
           DailyDeals)

struct HatchlingLevel {
    int32_t ScoreMultiplier = 0;
    // This and the other durations of a level are whole minutes.
    int32_t DurationBetweenFeedingMinutes = 0;
    int32_t DurationUntilEmergencyMinutes = 0;
    int32_t NumberOfFeedings = 0;
    int32_t BaseFoodRequiredPerFeeding = 0;
    int32_t FoodIncrementPerFeeding = 0;
    int32_t GracePeriodDurationMinutes = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("ScoreMultiplier", s.ScoreMultiplier);
        v("DurationBetweenFeedingMinutes", s.DurationBetweenFeedingMinutes);
        v("DurationUntilEmergencyMinutes", s.DurationUntilEmergencyMinutes);
        v("NumberOfFeedings", s.NumberOfFeedings);
        v("BaseFoodRequiredPerFeeding", s.BaseFoodRequiredPerFeeding);
        v("FoodIncrementPerFeeding", s.FoodIncrementPerFeeding);
        v("GracePeriodDurationMinutes", s.GracePeriodDurationMinutes);
    }
};
TEZRA_JSON_RECORD(HatchlingLevel);

struct HatchlingConfiguration {
    std::string Name;
    // One entry per level.
    std::vector<HatchlingLevel> HatchlingLevels;
    int32_t DazozDurationMinutes = 0;
    // Priced per hour although the duration above is in minutes, so the units need converting
    // before they are combined: 90 minutes is 1.5 hours.
    int32_t DazozCostPerHour = 0;
    int32_t GemCostPerMeal = 0;
    int32_t FastFeedLevelCutoff = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("HatchlingLevels", s.HatchlingLevels);
        v("DazozDurationMinutes", s.DazozDurationMinutes);
        v("DazozCostPerHour", s.DazozCostPerHour);
        v("GemCostPerMeal", s.GemCostPerMeal);
        v("FastFeedLevelCutoff", s.FastFeedLevelCutoff);
    }
};
TEZRA_JSON_RECORD(HatchlingConfiguration);

struct HatchlingFoodAmount {
    int32_t Amount = 0;
    int32_t Count = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Amount", s.Amount);
        v("Count", s.Count);
    }
};
TEZRA_JSON_RECORD(HatchlingFoodAmount);

// A source appears at most once per level, and the map has no defined order. Look a source up with
// find, because operator[] would insert a zero amount for one that is absent.
struct HatchlingLevelDailyFoodConfig {
    // Keyed by source name in JSON.
    std::unordered_map<HatchlingFoodSource, HatchlingFoodAmount> Sources;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Sources", s.Sources);
    }
};
TEZRA_JSON_RECORD(HatchlingLevelDailyFoodConfig);

struct HatchlingDailyFoodConfig {
    std::string Name;
    // One entry per level.
    std::vector<HatchlingLevelDailyFoodConfig> Levels;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Name", s.Name);
        v("Levels", s.Levels);
    }
};
TEZRA_JSON_RECORD(HatchlingDailyFoodConfig);

}  // namespace Brask::Tezra::GameServer::Common::Models::Configs
