#pragma once
// Small sections of the master configuration that belong to no larger
// feature record: video ads and interstitials, the in-level bonus reward,
// notification-badge rules, the play-time limiter, score visuals and the
// tournament tables. Each constructor sets the built-in defaults; a section
// absent from the configuration keeps them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "player/config/FeatureUnlockConfiguration.h"
#include "runtime/Enum.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "player/sections/shell/NotificationBadgeType.h"

namespace Brask::Tezra::Player {

class PlayerProgress;

// A flag that holds false whatever it is given: a configuration text saying
// true reads as false and is written back as false.
class AlwaysFalseFlag {
public:
    friend void JsonWriteValue(Runtime::Json::JsonWriter& writer, nlohmann::ordered_json& out,
                               const AlwaysFalseFlag& value);
    // The text must still hold a flag; its value is dropped.
    friend void JsonReadValue(Runtime::Json::JsonReader& reader, const nlohmann::ordered_json& in,
                              AlwaysFalseFlag& value);
};

// Section "VideoAdsConfiguration".
class AdsConfiguration {
public:
    // Video ads are off in this client: always false, and setting the flag
    // (from code or from the configuration text) stores false.
    bool AllowVideoAds() const { return false; }
    void SetAllowVideoAds(bool) {}
    // The stored flag, except on a Google Play Games PC build.
    bool AllowVideoNews() const;
    void SetAllowVideoNews(bool value) { m_allowVideoNews = value; }
    // Carried, not read.
    bool CheckConnectionBeforeAds = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("AllowVideoAds", s.m_allowVideoAds);
        v("AllowVideoNews", s.m_allowVideoNews);
        v("CheckConnectionBeforeAds", s.CheckConnectionBeforeAds);
    }

private:
    AlwaysFalseFlag m_allowVideoAds;
    bool m_allowVideoNews = true;
};

// Section "InterstitialsConfiguration". Only FeatureEnabled is read.
struct InterstitialsConfiguration {
    std::string LevelStartVideoAd = "LevelStartInterstitial";
    std::string StartScreenVideoAd = "LevelStartInterstitial.Startscreen";
    // Seconds.
    int32_t CooldownInSeconds = 3600;
    bool FeatureEnabled = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LevelStartVideoAd", s.LevelStartVideoAd);
        v("StartScreenVideoAd", s.StartScreenVideoAd);
        v("CooldownInSeconds", s.CooldownInSeconds);
        v("FeatureEnabled", s.FeatureEnabled);
    }
};

// Section "BonusRewardConfiguration", read by the in-level bonus reward.
struct BonusRewardConfiguration {
    BonusRewardConfiguration();

    RewardDictionary RewardConfiguration;
    // A bonus is given when a random integer from 0 to 99 is below it.
    int32_t PercentageToHappen = 50;
    // Misses after which the bonus is given anyway.
    int32_t PityCounter = 4;
    int32_t TimesPerDay = 5;
    bool FeatureEnabled = true;
    bool UseWheelOfFortune = true;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RewardConfiguration", s.RewardConfiguration);
        v("PercentageToHappen", s.PercentageToHappen);
        v("PityCounter", s.PityCounter);
        v("TimesPerDay", s.TimesPerDay);
        v("FeatureEnabled", s.FeatureEnabled);
        v("UseWheelOfFortune", s.UseWheelOfFortune);
    }
};

struct NotificationBadgeCriteria {
    Shell::NotificationBadgeType NotificationBadgeType = Shell::NotificationBadgeType::EnterSagaMap;
};

struct NotificationBadgeSagaProgressionCriteria : NotificationBadgeCriteria {
    int32_t CompletedLevels = 0;
    bool PlayerProgressionMustBeLessThanCompletedLevels = false;

    // With L the player's last unlocked level minus 1: (L < CompletedLevels)
    // equals PlayerProgressionMustBeLessThanCompletedLevels.
    bool IsSatisfied(const PlayerProgress& playerProgress) const;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("NotificationBadgeType", s.NotificationBadgeType);
        v("CompletedLevels", s.CompletedLevels);
        v("PlayerProgressionMustBeLessThanCompletedLevels", s.PlayerProgressionMustBeLessThanCompletedLevels);
    }
};

// Section "NotificationBadgeConfiguration".
struct NotificationBadgeConfiguration {
    std::vector<NotificationBadgeSagaProgressionCriteria> SagaProgressionCriteria{
        {{Shell::NotificationBadgeType::EnterSagaMap}, 50, true},
        {{Shell::NotificationBadgeType::PlaySagaMap}, 50, true}};
    // Badges that always get their fixed-state resolver.
    std::vector<Shell::NotificationBadgeType> DisabledNotifications{Shell::NotificationBadgeType::BackToStartScreen,
                                                                    Shell::NotificationBadgeType::JoinClan};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("SagaProgressionCriteria", s.SagaProgressionCriteria);
        v("DisabledNotifications", s.DisabledNotifications);
    }
};

// Section "PlayTimeLimiterConfiguration". Carried; nothing reads it.
struct PlayTimeLimiterConfiguration {
    PlayTimeLimiterConfiguration();

    int32_t BeginPlayHour = 21;
    int32_t EndPlayHour = 22;
    std::vector<Runtime::DateTime> PublicHolidays;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("BeginPlayHour", s.BeginPlayHour);
        v("EndPlayHour", s.EndPlayHour);
        v("PublicHolidays", s.PublicHolidays);
    }
};

enum class ScoreVisualVariant { None = 0, WithMultiplier = 1, WithoutMultiplier = 2 };
TEZRA_ENUM(ScoreVisualVariant, None, WithMultiplier, WithoutMultiplier)

struct ScoreVisualOffsetConfig {
    // A run type or event run type member name.
    std::string Type;
    int32_t Offset = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Type", s.Type);
        v("Offset", s.Offset);
    }
};

// Section "ScoreVisualsConfiguration".
struct ScoreVisualsConfiguration {
    // Carried.
    bool FeatureEnabled = true;
    ScoreVisualVariant DamageNumberVariant = ScoreVisualVariant::WithoutMultiplier;
    // Added to the vertical position of the in-run score panel.
    std::vector<ScoreVisualOffsetConfig> Offsets{{"Arena", -75},      {"ScoreLevel", -75},         {"Battle", -75},
                                                 {"ScoreEvent", -75}, {"BracketTournament", -125}, {"NewArena", -75}};
    bool UseNewSagaScorePanel = false;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("FeatureEnabled", s.FeatureEnabled);
        v("DamageNumberVariant", s.DamageNumberVariant);
        v("Offsets", s.Offsets);
        v("UseNewSagaScorePanel", s.UseNewSagaScorePanel);
    }
};

namespace ScoreVisualsConfigurationExtensions {

// The Offset of the first entry whose Type is the run type's member name, else 0.
int32_t GetOffsetForRunType(const ScoreVisualsConfiguration& configuration, std::string_view runTypeName);
// The same for an event run type's member name.
int32_t GetOffsetForEventType(const ScoreVisualsConfiguration& configuration, std::string_view eventRunTypeName);
// Saga runs (run types below 4: normal, tutorial, spell tutorial, boss) with
// the newer panel switched on.
bool ShouldUseNewSagaScorePanel(const ScoreVisualsConfiguration& configuration, int32_t runType);

}  // namespace ScoreVisualsConfigurationExtensions

struct LeaderboardReward {
    int32_t Position = 0;
    int32_t Reward = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Position", s.Position);
        v("Reward", s.Reward);
    }
};

// Section "TournamentDataConfiguration". Carried; nothing reads it.
struct TournamentDataConfiguration {
    std::vector<LeaderboardReward> LeaderboardRewards{{1, 15000},  {2, 14000}, {3, 13000}, {4, 12000}, {5, 11000},
                                                      {15, 10000}, {25, 9000}, {50, 8000}, {100, 7000}};
    std::vector<int32_t> FrameRewards{0, 100, 250, 500, 750, 1000, 1250, 1500, 1750, 2000, 2500, 3000, 4000, 5000};

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("LeaderboardRewards", s.LeaderboardRewards);
        v("FrameRewards", s.FrameRewards);
    }
};

}  // namespace Brask::Tezra::Player
