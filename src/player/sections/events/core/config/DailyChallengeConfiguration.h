#pragma once
// A section of the master configuration (key "DailyChallengeConfiguration"): the daily challenge's
// start time of day, energy, continue prices, switches of its screens and runs, and the reward
// tables of its stages per variant (daily, pro, tutorial). Built-in defaults stand until the
// server's document overwrites them; members not named here are ignored.
//
// A stage's rewards are reward descriptions in the reward factory's dictionary form ("RewardType",
// "Amount", and where given "Identifier", "Source", "FeatherProviderMode").
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/OrderedDictionary.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/TimeSpan.h"

namespace Brask::Tezra::Events {

using DailyChallengeRewardDescription = Runtime::OrderedDictionary<std::string, Runtime::Json::JsonValue>;
using DailyChallengeStageRewards =
    Runtime::OrderedDictionary<std::string, std::vector<DailyChallengeRewardDescription>>;

// The stage reward table of the daily variant.
class DailyChallengeConfig {
public:
    DailyChallengeConfig();
    virtual ~DailyChallengeConfig() = default;
    DailyChallengeConfig(const DailyChallengeConfig&) = default;
    DailyChallengeConfig& operator=(const DailyChallengeConfig&) = default;

    int32_t InitialStage = 2;
    // "Stage_<n>" to that stage's rewards.
    DailyChallengeStageRewards Rewards;

    // The rewards of the highest defined stage at or below `stage` (a copy); empty below stage 1.
    // Exception "Stage rewards not defined" when no stage from `stage` down to 1 is defined.
    virtual std::vector<DailyChallengeRewardDescription> GetRewardsForStage(int32_t stage) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("InitialStage", s.InitialStage);
        v("Rewards", s.Rewards);
    }

protected:
    struct NoBuiltInRewards {};
    explicit DailyChallengeConfig(NoBuiltInRewards) {}
};

// The stage reward table of the pro variant: one stage that answers every stage.
class DailyChallengeProConfig : public DailyChallengeConfig {
public:
    DailyChallengeProConfig();
};

// The tutorial's rewards, keyed "TutorialStage_<n>" and looked up exactly.
class DailyChallengeTutorialConfig : public DailyChallengeConfig {
public:
    DailyChallengeTutorialConfig();
    // ArgumentException "Rewards not defined for stage <n>" for a stage without an entry.
    std::vector<DailyChallengeRewardDescription> GetRewardsForStage(int32_t stage) const override;
};

struct DailyChallengeEventTypeConfigs {
    DailyChallengeConfig Daily;
    DailyChallengeProConfig DailyPro;
    DailyChallengeTutorialConfig Tutorial;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Daily", s.Daily);
        v("DailyPro", s.DailyPro);
        v("Tutorial", s.Tutorial);
    }
};

class DailyChallengeConfiguration {
public:
    DailyChallengeConfiguration() = default;
    virtual ~DailyChallengeConfiguration() = default;
    DailyChallengeConfiguration(const DailyChallengeConfiguration&) = default;
    DailyChallengeConfiguration& operator=(const DailyChallengeConfiguration&) = default;

    DailyChallengeEventTypeConfigs Configs;
    // The time of day at which a challenge day begins on the server clock (UTC), "hh:mm".
    std::string DailyChallengeStartTime = "05:00";
    // Daily-challenge runs can cost energy.
    bool CanLoseEnergy = true;
    // The start screen may open the daily challenge by itself.
    bool IsStartupPopupEnabled = false;
    bool ResetDailyChallengeOnLevelFail = true;
    bool ResetDailyChallengeProOnLevelFail = true;
    // Daily runs use their own energy.
    bool UseDailyChallengeEnergy = false;
    int32_t MaxDailyChallengeEnergy = 5;
    // Gem price of one missing energy point.
    int32_t DailyChallengeEnergyGemCost = 20;
    // The pro rewards use the stored pro reward multiplier.
    bool UseRewardEnergyMultiplierInGRX = false;
    bool AlwaysShowMultiplierIntro = false;
    // Gem prices of the 1st, 2nd, ... out-of-birds continue in one run by level of the challenge (1, 2,
    // 3 and beyond), daily and pro; past the end of a list its last price applies.
    std::vector<int32_t> DCLevel01ContinueCost = BuiltInContinueCost();
    std::vector<int32_t> DCLevel02ContinueCost = BuiltInContinueCost();
    std::vector<int32_t> DCLevel03ContinueCost = BuiltInContinueCost();
    std::vector<int32_t> GRXLevel01ContinueCost = BuiltInContinueCost();
    std::vector<int32_t> GRXLevel02ContinueCost = BuiltInContinueCost();
    std::vector<int32_t> GRXLevel03ContinueCost = BuiltInContinueCost();
    bool ShowDifficulty = true;
    // Daily-challenge runs place no chest.
    bool IsSpawnOfChestDisabled = true;
    bool IsTutorialEnabled = false;
    bool IsGRXStreakEnabled = false;
    bool EnableReuseRunState = true;
    bool ShowLoadingToDCRun = true;
    bool AutoTransitionToGRXLobby = false;
    // Save the player document locally whenever a current challenge level changes.
    bool SaveDataAfterCompletion = true;
    bool ShowNextDayRewards = false;

    // DailyChallengeStartTime read once with the invariant span grammar (5 hours when it does not
    // parse); later calls answer the first value, also after the text changed.
    virtual Runtime::TimeSpan ParsedDailyChallengeStartTime() const;

    static std::vector<int32_t> BuiltInContinueCost() { return {60, 180, 360, 720, 1440}; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Configs", s.Configs);
        v("DailyChallengeStartTime", s.DailyChallengeStartTime);
        v("CanLoseEnergy", s.CanLoseEnergy);
        v("IsStartupPopupEnabled", s.IsStartupPopupEnabled);
        v("ResetDailyChallengeOnLevelFail", s.ResetDailyChallengeOnLevelFail);
        v("ResetDailyChallengeProOnLevelFail", s.ResetDailyChallengeProOnLevelFail);
        v("UseDailyChallengeEnergy", s.UseDailyChallengeEnergy);
        v("MaxDailyChallengeEnergy", s.MaxDailyChallengeEnergy);
        v("DailyChallengeEnergyGemCost", s.DailyChallengeEnergyGemCost);
        v("UseRewardEnergyMultiplierInGRX", s.UseRewardEnergyMultiplierInGRX);
        v("AlwaysShowMultiplierIntro", s.AlwaysShowMultiplierIntro);
        v("DCLevel01ContinueCost", s.DCLevel01ContinueCost);
        v("DCLevel02ContinueCost", s.DCLevel02ContinueCost);
        v("DCLevel03ContinueCost", s.DCLevel03ContinueCost);
        v("GRXLevel01ContinueCost", s.GRXLevel01ContinueCost);
        v("GRXLevel02ContinueCost", s.GRXLevel02ContinueCost);
        v("GRXLevel03ContinueCost", s.GRXLevel03ContinueCost);
        v("ShowDifficulty", s.ShowDifficulty);
        v("IsSpawnOfChestDisabled", s.IsSpawnOfChestDisabled);
        v("IsTutorialEnabled", s.IsTutorialEnabled);
        v("IsGRXStreakEnabled", s.IsGRXStreakEnabled);
        v("EnableReuseRunState", s.EnableReuseRunState);
        v("ShowLoadingToDCRun", s.ShowLoadingToDCRun);
        v("AutoTransitionToGRXLobby", s.AutoTransitionToGRXLobby);
        v("SaveDataAfterCompletion", s.SaveDataAfterCompletion);
        v("ShowNextDayRewards", s.ShowNextDayRewards);
    }

private:
    mutable std::optional<Runtime::TimeSpan> m_parsedDailyChangeStartTime;
};

}  // namespace Brask::Tezra::Events
