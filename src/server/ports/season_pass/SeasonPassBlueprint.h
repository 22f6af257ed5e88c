#pragma once
// The season blueprints as the gateway's blueprint clients download and cache them: one
// SeasonPassBlueprint per season (its Id is the season id used everywhere else) with its tiers,
// quests, passive rewards and end chests. Date-times are UTC. A blueprint keeps the members it
// does not declare, so the cached copy loses nothing the server sent.
//
// The season-pass subsystem owns these records and takes them over from here.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/data_access/RepositoryItemBase.h"
#include "runtime/Enum.h"
#include "runtime/Guid.h"
#include "runtime/json/JsonFwd.h"
#include "runtime/json/JsonValue.h"
#include "runtime/time/DateTime.h"
#include "server/model/resources/ResourceQuantity.h"
#include "server/model/rewards/Reward.h"
#include "server/model/rewards/RewardId.h"

namespace Brask::Tezra::SeasonPass::Blueprints {

using BlueprintItem = ::Brask::Commons::System::DataAccess::RepositoryItemBase<Runtime::Guid>;

// One reward of a tier's track. Its Id is what the player's claimed-rewards list holds.
struct SeasonPassTierResource {
    Runtime::Guid Id;
    ::Brask::Game::Commons::Resources::ResourceQuantity ResourceQuantity;
    ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity RewardQuantity;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        v("Id", s.Id);
        v("ResourceQuantity", s.ResourceQuantity);
        v("RewardQuantity", s.RewardQuantity);
    }
};
TEZRA_JSON_RECORD(SeasonPassTierResource);

// One tier. SeasonTierPointThreshold is a step (the points from the previous tier to this one),
// not a total; ExperienceThreshold is its second name, in code and in the file.
class SeasonPassTierBlueprint : public BlueprintItem {
public:
    Runtime::Guid SeasonId;
    // 1 for the first tier.
    int32_t TierNumber = 0;
    SeasonPassTierResource FreeResource;
    std::optional<SeasonPassTierResource> FreeReplacementResource;
    SeasonPassTierResource PremiumResource;
    std::optional<SeasonPassTierResource> PremiumReplacementResource;
    int32_t SeasonTierPointThreshold = 0;

    int32_t ExperienceThreshold() const { return SeasonTierPointThreshold; }
    void SetExperienceThreshold(int32_t value) { SeasonTierPointThreshold = value; }

    // Both keys are written with the one value; reading either sets it (ExperienceThreshold
    // last, so it wins when a file holds both).
    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        BlueprintItem::JsonFields(v, s);
        v("SeasonId", s.SeasonId);
        v("TierNumber", s.TierNumber);
        v("FreeResource", s.FreeResource);
        v("FreeReplacementResource", s.FreeReplacementResource);
        v("PremiumResource", s.PremiumResource);
        v("PremiumReplacementResource", s.PremiumReplacementResource);
        v("SeasonTierPointThreshold", s.SeasonTierPointThreshold);
        v("ExperienceThreshold", s.SeasonTierPointThreshold);
    }
};
TEZRA_JSON_RECORD(SeasonPassTierBlueprint);

enum class SeasonPassQuestKind { Daily = 0, Epic = 1, DailyReplacement = 2 };
TEZRA_ENUM(SeasonPassQuestKind, Daily, Epic, DailyReplacement)

// One quest. The player's quest records refer to its Id, not to QuestId (a textual key).
// GameActionId is one of GameActionIdConstants' values.
class SeasonPassQuestBlueprint : public BlueprintItem {
public:
    bool Enabled = false;
    Runtime::Guid SeasonId;
    std::string QuestId;
    int32_t SeasonDay = 0;
    SeasonPassQuestKind Kind = SeasonPassQuestKind::Daily;
    std::string GameActionId;
    std::string QuestParam;
    // The counter value that completes the quest.
    int32_t QuestCount = 0;
    ::Brask::Game::Commons::Resources::ResourceQuantity Reward;
    ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity RewardQuantity;
    std::optional<Runtime::DateTime> StartTime;
    std::optional<Runtime::DateTime> EndTime;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        BlueprintItem::JsonFields(v, s);
        v("Enabled", s.Enabled);
        v("SeasonId", s.SeasonId);
        v("QuestId", s.QuestId);
        v("SeasonDay", s.SeasonDay);
        v("Kind", s.Kind);
        v("GameActionId", s.GameActionId);
        v("QuestParam", s.QuestParam);
        v("QuestCount", s.QuestCount);
        v("Reward", s.Reward);
        v("RewardQuantity", s.RewardQuantity);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
    }
};
TEZRA_JSON_RECORD(SeasonPassQuestBlueprint);

// A lasting perk that a premium season grants in play.
class SeasonPassPassiveReward : public BlueprintItem {
public:
    Runtime::Guid SeasonId;
    std::string PassiveRewardId;
    std::string Name;
    std::string Param;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        BlueprintItem::JsonFields(v, s);
        v("SeasonId", s.SeasonId);
        v("PassiveRewardId", s.PassiveRewardId);
        v("Name", s.Name);
        v("Param", s.Param);
    }
};
TEZRA_JSON_RECORD(SeasonPassPassiveReward);

// One chest of the season's end: a reward per track and the multiplier of its amount.
class SeasonPassSeasonEndChest : public BlueprintItem {
public:
    Runtime::Guid SeasonId;
    std::string SeasonEndChestId;
    ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId FreeRewardId;
    double FreeMultiplier = 0;
    ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId PremiumRewardId;
    double PremiumMultiplier = 0;

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        BlueprintItem::JsonFields(v, s);
        v("SeasonId", s.SeasonId);
        v("SeasonEndChestId", s.SeasonEndChestId);
        v("FreeRewardId", s.FreeRewardId);
        v("FreeMultiplier", s.FreeMultiplier);
        v("PremiumRewardId", s.PremiumRewardId);
        v("PremiumMultiplier", s.PremiumMultiplier);
    }
};
TEZRA_JSON_RECORD(SeasonPassSeasonEndChest);

// One season. A new blueprint has four empty lists, so a file that leaves a list out reads
// as an empty one. The season ends at EndTime; its rewards can be claimed until
// GracePeriodEndTime.
class SeasonPassBlueprint : public BlueprintItem {
public:
    std::string SeasonName;
    std::string MinimumSupportedVersion;
    std::string SkinAsset;
    std::string SparkleId;
    Runtime::DateTime StartTime;
    Runtime::DateTime EndTime;
    Runtime::DateTime GracePeriodEndTime;
    std::string DailyReminderPopupTitleKey;
    std::string MainScreenTitleKey;
    int32_t GemRewardCompleteAllDailyQuests = 0;
    // The divisor of the end-chest amounts.
    int32_t SeasonEndChestConstant = 0;
    std::vector<SeasonPassTierBlueprint> Tiers;
    std::vector<SeasonPassQuestBlueprint> Quests;
    std::vector<SeasonPassPassiveReward> PassiveRewards;
    std::vector<SeasonPassSeasonEndChest> SeasonEndChests;
    // The members this record does not declare, written back after its own.
    Runtime::Json::JsonValue Extra;

    // Current at `utc`: started at or before it, grace period not yet over (a season in its
    // grace period counts; callers tell it apart by EndTime).
    bool IsCurrentAt(Runtime::DateTime utc) const { return StartTime <= utc && utc < GracePeriodEndTime; }

    template <class V, class Self>
    static void JsonFields(V& v, Self& s) {
        BlueprintItem::JsonFields(v, s);
        v("SeasonName", s.SeasonName);
        v("MinimumSupportedVersion", s.MinimumSupportedVersion);
        v("SkinAsset", s.SkinAsset);
        v("SparkleId", s.SparkleId);
        v("StartTime", s.StartTime);
        v("EndTime", s.EndTime);
        v("GracePeriodEndTime", s.GracePeriodEndTime);
        v("DailyReminderPopupTitleKey", s.DailyReminderPopupTitleKey);
        v("MainScreenTitleKey", s.MainScreenTitleKey);
        v("GemRewardCompleteAllDailyQuests", s.GemRewardCompleteAllDailyQuests);
        v("SeasonEndChestConstant", s.SeasonEndChestConstant);
        v("Tiers", s.Tiers);
        v("Quests", s.Quests);
        v("PassiveRewards", s.PassiveRewards);
        v("SeasonEndChests", s.SeasonEndChests);
        v.ExtensionData(s.Extra);
    }
};
TEZRA_JSON_RECORD(SeasonPassBlueprint);

// The criteria of IReadOnlySeasonPassBlueprintRepository::GetByCriteriaAsync.
struct SeasonPassBlueprintCriteria {
    std::optional<Runtime::DateTime> DateFrom;
    std::optional<Runtime::DateTime> DateTo;
};

struct SeasonPassTierExtensions {
    // The tier's rewards for a player of that track: the free one, then (premium) the premium
    // one. Replacement resources never appear.
    static std::vector<SeasonPassTierResource> GetResources(const SeasonPassTierBlueprint& tier, bool isPremium);
};

}  // namespace Brask::Tezra::SeasonPass::Blueprints
