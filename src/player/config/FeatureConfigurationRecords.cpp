/*
 * Supplies the parts of the feature sections that need more than a default value: JSON handling
 * for the flag that stays false, constructed defaults, and the small rules that other code asks
 * the sections about.
 */
#include "player/config/FeatureConfigurationRecords.h"

#include <nlohmann/json.hpp>

#include "bootstrap/platform/PlatformHelper.h"
#include "player/document/PlayerProgress.h"
#include "runtime/json/JsonReader.h"

namespace Brask::Tezra::Player {

void JsonWriteValue(Runtime::Json::JsonWriter&, nlohmann::ordered_json& out, const AlwaysFalseFlag&) { out = false; }

void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in, AlwaysFalseFlag&) {
    (void)reader.ReadBool(in);
}

bool AdsConfiguration::AllowVideoNews() const {
    // The platform is applied when the flag is asked for and not stored, so the JSON fields still
    // carry the configured value.
    return m_allowVideoNews && !Bootstrap::PlatformHelper::IsGooglePlayGames();
}

BonusRewardConfiguration::BonusRewardConfiguration() {
    RewardConfiguration.insert_or_assign("RewardType",
                                         Runtime::Json::JsonValue(nlohmann::ordered_json("PremiumGacha")));
    RewardConfiguration.insert_or_assign("Amount", Runtime::Json::JsonValue(nlohmann::ordered_json(1)));
}

bool NotificationBadgeSagaProgressionCriteria::IsSatisfied(const PlayerProgress& playerProgress) const {
    // Widened to 64 bits before the subtraction, so the smallest level cannot overflow. With
    // CompletedLevels 50 and the flag true, last unlocked level 50 gives 49 and is satisfied,
    // while 51 gives 50 and is not.
    const int64_t completed = static_cast<int64_t>(playerProgress.LastLevelUnlocked()) - 1;
    return (completed < CompletedLevels) == PlayerProgressionMustBeLessThanCompletedLevels;
}

PlayTimeLimiterConfiguration::PlayTimeLimiterConfiguration()
    : PublicHolidays{Runtime::DateTime(2021, 9, 21), Runtime::DateTime(2021, 10, 1), Runtime::DateTime(2022, 1, 1),
                     Runtime::DateTime(2022, 2, 1),  Runtime::DateTime(2022, 4, 5),  Runtime::DateTime(2022, 5, 1),
                     Runtime::DateTime(2022, 6, 3),  Runtime::DateTime(2022, 9, 10), Runtime::DateTime(2022, 10, 7)} {}

namespace ScoreVisualsConfigurationExtensions {

int32_t GetOffsetForRunType(const ScoreVisualsConfiguration& configuration, std::string_view runTypeName) {
    // The first match wins, so a later entry with the same Type has no effect. Names are compared
    // exactly, including case.
    for (const ScoreVisualOffsetConfig& entry : configuration.Offsets) {
        if (entry.Type == runTypeName) return entry.Offset;
    }
    return 0;
}

int32_t GetOffsetForEventType(const ScoreVisualsConfiguration& configuration, std::string_view eventRunTypeName) {
    // Run types and event run types share one list, so a name used by both would get the same
    // offset.
    return GetOffsetForRunType(configuration, eventRunTypeName);
}

bool ShouldUseNewSagaScorePanel(const ScoreVisualsConfiguration& configuration, int32_t runType) {
    return runType < 4 && configuration.UseNewSagaScorePanel;
}

}  // namespace ScoreVisualsConfigurationExtensions

}  // namespace Brask::Tezra::Player
