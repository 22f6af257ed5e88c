#pragma once
// The known seasons and which of them runs now. SeasonalBlueprintProvider holds the season
// blueprints the game server's repository last gave (in its order) and answers by server time:
// the running season, the one that follows it, and the ended one whose grace period runs. A
// lookup that finds nothing gives the null season, one object for the process that callers
// recognise by identity (IsNull): empty id, no tiers, quests or chests, every date the minimum,
// so it never runs and is never in grace.
//
// SeasonPassBlueprintExtensions are the stateless reads of one season's records: active quests,
// claimability, tiers, the premium rewards summed, and the end chests' contents.
//
// Main thread only. The list is replaced whole, so a reader sees the old or the new one.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "backend/ports/season_pass/SeasonPassRefresh.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Fwd.h"
#include "runtime/time/DateTime.h"
#include "season_pass/SeasonPassServices.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"
#include "server/ports/season_pass/SeasonPassRecords.h"

namespace Brask::Tezra::Online {
template <class TClient>
class IApiGatewayClientProvider;
class IBlueprintClients;
}  // namespace Brask::Tezra::Online
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::SeasonPass::Blueprints {

using SeasonPtr = std::shared_ptr<const SeasonPassBlueprint>;
using QuestRecord = Quests::PlayerSeasonPassQuest;
using QuestRecordPtr = std::shared_ptr<QuestRecord>;
using QuestRecordList = std::vector<QuestRecordPtr>;
using RewardQuantity = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardQuantity;
using RewardId = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardId;

class SeasonalBlueprintProvider : public ISeasonalBlueprintProvider, public ISeasonalBlueprintInitialization {
public:
    using ClientProvider = Online::IApiGatewayClientProvider<Online::IBlueprintClients>;
    using Interfaces = std::tuple<ISeasonalBlueprintProvider, ISeasonalBlueprintInitialization>;
    using Dependencies = std::tuple<std::shared_ptr<ClientProvider>, std::shared_ptr<Commons::ServerTime::IServerTime>,
                                    std::shared_ptr<Commons::Logging::IDebugLogger>>;

    SeasonalBlueprintProvider(std::shared_ptr<ClientProvider> blueprintClientProvider,
                              std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                              std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // Made once for the process.
    static const SeasonPtr& NullSeasonPassBlueprint();
    static bool IsNull(const SeasonPtr& season) { return season == NullSeasonPassBlueprint(); }

    // Loads the seasons as GetUpdatesAsync does; a failure is logged and keeps the list, so the
    // start-up goes on without seasons.
    Runtime::Task<void> InitializeAsync() override;
    // The repository's update since the minimum date, then all its seasons become the list.
    // A failure reaches the caller and keeps the old list. Without a season repository (the
    // blueprint clients have no season family) there is nothing to load and the list stays.
    Runtime::Task<void> GetUpdatesAsync() override;

    virtual SeasonPtr GetCurrent() const;
    virtual SeasonPtr GetNextSeason() const;
    // Both answer true, with the null season when none matches.
    virtual bool TryGetCurrent(SeasonPtr& season) const;
    virtual SeasonPtr GetPreviousSeason() const;
    bool TryGetPreviousWithGracePeriod(SeasonPtr& season) const;
    // Strict bounds: StartTime < now < EndTime.
    bool IsBlueprintActive(const SeasonPassBlueprint& season) const;
    // Strict bounds: EndTime < now < GracePeriodEndTime.
    bool IsSeasonEndedAndGracePeriodActive(const SeasonPassBlueprint& season) const;
    virtual std::vector<SeasonPtr> GetAll() const { return *m_blueprints; }

    std::optional<Runtime::DateTime> CurrentEndTime() override;
    std::vector<SeasonPassQuestBlueprint> GetCurrentQuests() override;

    // For tests and the start-up: the list as it is to be held.
    void SetBlueprints(std::vector<SeasonPtr> blueprints);

private:
    Runtime::DateTime Now() const;

    std::shared_ptr<ClientProvider> m_blueprintClientProvider;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<const std::vector<SeasonPtr>> m_blueprints;
};

struct SeasonPassBlueprintExtensions {
    // Enabled, both ends present, start <= now <= end.
    static bool IsQuestActive(const SeasonPassQuestBlueprint& quest, Runtime::DateTime now);
    static std::vector<const SeasonPassQuestBlueprint*> GetActiveQuests(const SeasonPassBlueprint& season,
                                                                        Runtime::DateTime now);
    static bool IsValid(const SeasonPassTierResource& resource);
    static bool IsValid(const SeasonPassTierBlueprint& tier);
    // The number after the dash of the first premium "avatar…" resource id; -1 when none parses.
    static int32_t GetSeasonAvatarId(const SeasonPassBlueprint& season);
    // False without a record or for a claimed one; InvalidOperationException "You're trying to
    // compare a quest blueprint {0} that does not match the player quest {1}" when the record's
    // QuestId is another quest's.
    static bool IsQuestClaimable(const SeasonPassQuestBlueprint& quest, const QuestRecord* playerQuest);
    // The first record whose QuestId is the quest's Id; null when none.
    static const QuestRecord* FindPlayerQuest(const SeasonPassQuestBlueprint& quest, const QuestRecordList& records);
    static std::vector<const SeasonPassQuestBlueprint*> GetCompletedServerSideQuests(
        const SeasonPassBlueprint& season, Runtime::DateTime now, const QuestRecordList* cachedQuests,
        const std::vector<std::string>& serverSideQuestIds);
    static std::vector<const SeasonPassQuestBlueprint*> GetActiveAndClaimableQuests(const SeasonPassBlueprint& season,
                                                                                    Runtime::DateTime now,
                                                                                    const QuestRecordList& records);
    // The tiers by TierNumber (stable), as pointers into the season.
    static std::vector<const SeasonPassTierBlueprint*> SortedTiers(const SeasonPassBlueprint& season);
    // Tier position (0-based, by TierNumber) to its threshold.
    static std::map<int32_t, int32_t> GetAllTiers(const SeasonPassBlueprint& season);
    static int32_t GetTotalSeasonRewardsCount(const SeasonPassBlueprint& season);
    static std::vector<RewardQuantity> GetSumOfPremiumRewards(const SeasonPassBlueprint& season);
    // Never below 0.
    static int32_t GetMaxEndChestPoints(const SeasonPassBlueprint& season);
    static std::vector<RewardQuantity> GetAllEndChestRewards(const SeasonPassBlueprint& season, int32_t seasonPoints,
                                                             bool isFreeReward);
    // The sequence's no-element error when no chest carries the id.
    static int32_t CalculateRewardAmount(const SeasonPassBlueprint& season, const RewardId& rewardId,
                                         int32_t seasonPoints, bool isFreeReward);
    static double GetEndChestMultiplier(const SeasonPassBlueprint& season, const RewardId& rewardId, bool isFreeReward);
    static double GetFreeMultiplier(const SeasonPassBlueprint& season, const RewardId& rewardId);
    static double GetPremiumMultiplier(const SeasonPassBlueprint& season, const RewardId& rewardId);
};

}  // namespace Brask::Tezra::SeasonPass::Blueprints
