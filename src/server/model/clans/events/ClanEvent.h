#pragma once
// The clan event definitions: the clan streak, in which members' runs raise
// a shared streak and score, and the clan battle, in which two matched clans
// collect battle eggs. Both run against the clock from StartDateUtc to
// EndDateUtc after being announced at AnnounceDateUtc.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/time/DateTime.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardType.h"
#include "server/model/runs/RunSettings.h"

namespace Brask::Tezra::GameServer::Common::Models::Clans {

enum class ClanEventType : int32_t { Undefined = 0, Streak = 1, Battle = 2 };
TEZRA_ENUM(ClanEventType, Undefined, Streak, Battle)

enum class EventMatchmakingStatus : int32_t { MatchmakingPending = 0, MatchmakingDone = 1, RewardsReady = 2 };
TEZRA_ENUM(EventMatchmakingStatus, MatchmakingPending, MatchmakingDone, RewardsReady)

// The title and description keys and the names of the event's pictures.
struct EventSettings {
    std::string EventTitle;
    std::string EventDescription;
    std::string EventBackground;
    std::string EventForeground;
    std::string EventButton;
    std::string EventRewardBarTop;
    std::string EventRewardBarBottom;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("EventTitle", s.EventTitle);
        v("EventDescription", s.EventDescription);
        v("EventBackground", s.EventBackground);
        v("EventForeground", s.EventForeground);
        v("EventButton", s.EventButton);
        v("EventRewardBarTop", s.EventRewardBarTop);
        v("EventRewardBarBottom", s.EventRewardBarBottom);
    }
};
TEZRA_JSON_RECORD(EventSettings);

class ClanEvent {
public:
    // Keys of the per-event state the server returns beside the events;
    // their values are bools.
    static constexpr const char* EventStateHasFreeAttemptKey = "HasFreeAttempt";
    static constexpr const char* EventStateHasClaimableRewardKey = "HasClaimableReward";

    virtual ~ClanEvent() = default;

    Runtime::Guid Id;
    ClanEventType Type = ClanEventType::Undefined;
    Runtime::DateTime AnnounceDateUtc;
    Runtime::DateTime StartDateUtc;
    Runtime::DateTime EndDateUtc;
    std::optional<Clans::EventSettings> EventSettings;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("Type", s.Type);
        v("AnnounceDateUtc", s.AnnounceDateUtc);
        v("StartDateUtc", s.StartDateUtc);
        v("EndDateUtc", s.EndDateUtc);
        v("EventSettings", s.EventSettings);
    }
};
TEZRA_JSON_RECORD(ClanEvent);

struct ClanStreakEventRewardSettings {
    int32_t RequiredScore = 0;
    std::optional<Rewards::Reward> Reward;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RequiredScore", s.RequiredScore);
        v("Reward", s.Reward);
    }
};
TEZRA_JSON_RECORD(ClanStreakEventRewardSettings);

// How the streak moves after a successful and after a failed run.
struct StreakSettings {
    int32_t PositiveOutcome = 0;
    int32_t NegativeOutcome = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("PositiveOutcome", s.PositiveOutcome);
        v("NegativeOutcome", s.NegativeOutcome);
    }
};
TEZRA_JSON_RECORD(StreakSettings);

struct PlacementRewardSettings {
    int32_t RequiredPlacement = 0;
    Rewards::RewardType RewardType = Rewards::RewardType::HardCurrency;
    float Multiplier = 0.0f;
    std::vector<std::string> RewardData;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("RequiredPlacement", s.RequiredPlacement);
        v("RewardType", s.RewardType);
        v("Multiplier", s.Multiplier);
        v("RewardData", s.RewardData);
    }
};
TEZRA_JSON_RECORD(PlacementRewardSettings);

struct RewardSettings {
    std::vector<Rewards::Reward> Rewards;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Rewards", s.Rewards);
    }
};
TEZRA_JSON_RECORD(RewardSettings);

class ClanStreakEvent : public ClanEvent {
public:
    std::optional<Shared::RunSettings> RunSettings;
    // The cost of each attempt, by attempt index.
    std::vector<int32_t> CostSettings;
    std::vector<ClanStreakEventRewardSettings> RewardSettings;
    std::vector<Clans::StreakSettings> StreakSettings;
    std::vector<Clans::PlacementRewardSettings> PlacementRewardSettings;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ClanEvent::JsonFields(v, s);
        v("RunSettings", s.RunSettings);
        v("CostSettings", s.CostSettings);
        v("RewardSettings", s.RewardSettings);
        v("StreakSettings", s.StreakSettings);
        v("PlacementRewardSettings", s.PlacementRewardSettings);
    }
};
TEZRA_JSON_RECORD(ClanStreakEvent);

class ClanBattleEvent : public ClanEvent {
public:
    static constexpr const char* EventStateIsRegisteredKey = "IsRegistered";
    static constexpr const char* EventStateRewardsReadyKey = "RewardsReady";

    std::optional<Shared::RunSettings> RunSettings;
    // Attempt costs by attempt index.
    std::vector<int32_t> CostSettings;
    // Deprecated: clan and placement rewards come from the clan's league.
    std::optional<Clans::RewardSettings> RewardSettings;
    std::optional<Clans::RewardSettings> PlacementRewardSettings;
    // Members needed to take part.
    int32_t MinPlayerCount = 0;
    // Eggs are shared out by score.
    bool UseScoreBasedEggDistribution = false;
    // Wait before the result is shown.
    int32_t ResultCoolDownInMinutes = 0;
    // The server matches clans on its own.
    bool AutoMatch = false;
    EventMatchmakingStatus Status = EventMatchmakingStatus::MatchmakingPending;
    bool SendLosingPushNotification = false;
    // Matching uses the clan rating.
    bool ClanRatingMatch = false;
    int32_t ActiveClanPreviousEventLimit = 0;
    bool SwapBirdEnabled = false;
    int32_t SwapBirdCost = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        ClanEvent::JsonFields(v, s);
        v("RunSettings", s.RunSettings);
        v("CostSettings", s.CostSettings);
        v("RewardSettings", s.RewardSettings);
        v("PlacementRewardSettings", s.PlacementRewardSettings);
        v("MinPlayerCount", s.MinPlayerCount);
        v("UseScoreBasedEggDistribution", s.UseScoreBasedEggDistribution);
        v("ResultCoolDownInMinutes", s.ResultCoolDownInMinutes);
        v("AutoMatch", s.AutoMatch);
        v("Status", s.Status);
        v("SendLosingPushNotification", s.SendLosingPushNotification);
        v("ClanRatingMatch", s.ClanRatingMatch);
        v("ActiveClanPreviousEventLimit", s.ActiveClanPreviousEventLimit);
        v("SwapBirdEnabled", s.SwapBirdEnabled);
        v("SwapBirdCost", s.SwapBirdCost);
    }
};
TEZRA_JSON_RECORD(ClanBattleEvent);

}  // namespace Brask::Tezra::GameServer::Common::Models::Clans
