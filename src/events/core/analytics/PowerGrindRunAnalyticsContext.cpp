/*
 * Adds the floor's attempts and the reward pickups' state to the two level events. AddContext
 * picks out those events by name and, for the finish, asks the pickup analytics for its text. Get
 * turns the configured, collected and spawned quantities into rewards through one mapper, merges
 * the last two per pickup id and writes one entry per configured id. Nothing is kept between
 * calls, so each event pays for the whole computation.
 */
#include "events/core/analytics/PowerGrindRunAnalyticsContext.h"

#include <utility>
#include <vector>

#include "events/tower_climb/progression/IPowerGrindProgressionController.h"
#include "events/tower_climb/rewards/IRewardsProvider.h"
#include "events/tower_climb/states/BirdState.h"
#include "game/birds/RunConfig.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IReward.h"
#include "rewards/core/RewardSequence.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::PowerGrind::Analytics {

namespace {

using ::Brask::Tezra::Analytics::AnalyticsFields;
using PowerGrindPickupRewardsById = std::unordered_map<std::string, Rewards::RewardList>;

// "{type}_{amount}" ("{type}-{identifier}_{amount}" for a reward that names something), joined with ":".
std::string PowerGrindRunFormatPickupRewards(const Rewards::RewardList* rewards) {
    std::string text;
    // Null means the id has no record in that list. It reads the same as an empty list, so an
    // entry keeps its three commas either way.
    if (rewards == nullptr) return text;
    for (const Rewards::RewardPtr& reward : *rewards) {
        // Testing the text itself is enough, since each reward adds at least "_" and its amount.
        // Types A and B with amounts 30 and 10 give "A_30:B_10".
        if (!text.empty()) text += ':';
        text += ToString(reward->RewardType());
        if (const auto* named = dynamic_cast<const Rewards::IRewardWithIdentifier*>(reward.get()))
            text += "-" + named->Identifier();
        text += "_" + std::to_string(reward->Amount());
    }
    return text;
}

// Maps one reward per quantity, in order and with duplicates kept; merging is left to the caller.
Rewards::RewardList PowerGrindRunMapRewards(
    Rewards::Mapping::RewardMapper& mapper,
    const std::vector<GameServer::Common::Models::Rewards::RewardQuantity>& quantities) {
    Rewards::RewardList rewards;
    rewards.reserve(quantities.size());
    for (const auto& quantity : quantities)
        rewards.push_back(mapper.Map(quantity, GameServer::Common::Models::Rewards::RewardSource::PowerGrind));
    return rewards;
}

}  // namespace

PowerGrindRunPickupAnalytics::PowerGrindRunPickupAnalytics(std::shared_ptr<const RunPickupSettings> runPickupSettings,
                                                           std::shared_ptr<Run::IRunPickupHandler> runPickupHandler,
                                                           std::shared_ptr<Rewards::IRewardMerger> rewardMerger,
                                                           std::shared_ptr<Rewards::Mapping::RewardMapper> rewardMapper)
    : m_runPickupSettings(std::move(runPickupSettings)),
      m_runPickupHandler(std::move(runPickupHandler)),
      m_rewardMerger(std::move(rewardMerger)),
      m_rewardMapper(std::move(rewardMapper)) {
    // The members are tested because the parameters have been moved from. The settings and the
    // handler go unchecked here, as Get treats null in either as a run without pickups.
    if (!m_rewardMerger) throw Runtime::ArgumentNullException("rewardMerger");
    if (!m_rewardMapper) throw Runtime::ArgumentNullException("rewardMapper");
}

std::optional<std::string> PowerGrindRunPickupAnalytics::Get() {
    // Returning no value, rather than empty text, makes AddContext leave the field out. The test
    // also guards the dereferences of both pointers below.
    if (!m_runPickupSettings || m_runPickupSettings->empty() || !m_runPickupHandler) return std::nullopt;

    // Each record's rewards, then those already held for its id, merged as one list.
    const auto mergeById = [this](const std::vector<Run::CollectablePickupInfo>& pickups) {
        PowerGrindPickupRewardsById merged;
        for (const Run::CollectablePickupInfo& pickup : pickups) {
            Rewards::RewardList rewards = PowerGrindRunMapRewards(*m_rewardMapper, pickup.Rewards);
            if (const auto held = merged.find(pickup.Id); held != merged.end())
                rewards.insert(rewards.end(), held->second.begin(), held->second.end());
            // Records of 5 and then 10 under one id reach the merger as [5], then as [10, 5]. The
            // held list must be copied in before this assignment replaces it.
            merged[pickup.Id] = Rewards::ToList(m_rewardMerger->Merge(std::move(rewards)));
        }
        return merged;
    };
    const PowerGrindPickupRewardsById collected = mergeById(m_runPickupHandler->CollectedPickups());
    const PowerGrindPickupRewardsById all = mergeById(m_runPickupHandler->AllPickups());
    const auto listOf = [](const PowerGrindPickupRewardsById& lists, const std::string& id) {
        // The returned pointer refers into the map, which stays unchanged until Get returns.
        const auto found = lists.find(id);
        return found == lists.end() ? nullptr : &found->second;
    };

    std::string status;
    bool first = true;
    // The settings decide which ids appear: a pickup recorded under an unconfigured id is dropped,
    // and a configured one never spawned still gets its entry.
    for (const auto& [id, pickup] : *m_runPickupSettings) {
        if (!first) status += ';';
        first = false;
        const Rewards::RewardList configured = PowerGrindRunMapRewards(*m_rewardMapper, pickup.RewardQuantities);
        // A pickup p1 configured with 10 of type A, spawned twice and never collected, gives
        // "p1,A_10,,A_20" if the merger adds amounts up.
        status += id + "," + PowerGrindRunFormatPickupRewards(&configured) + "," +
                  PowerGrindRunFormatPickupRewards(listOf(collected, id)) + "," +
                  PowerGrindRunFormatPickupRewards(listOf(all, id));
    }
    return status;
}

PowerGrindRunAnalyticsContext::PowerGrindRunAnalyticsContext(
    std::shared_ptr<PowerGrindRunPickupAnalytics> runPickupAnalytics,
    std::shared_ptr<IPowerGrindProgressionController> progressionController)
    : m_runPickupAnalytics(std::move(runPickupAnalytics)), m_progressionController(std::move(progressionController)) {
    if (!m_runPickupAnalytics) throw Runtime::ArgumentNullException("runPickupAnalytics");
    if (!m_progressionController) throw Runtime::ArgumentNullException("progressionController");
}

void PowerGrindRunAnalyticsContext::AddContext(const std::string& eventName, AnalyticsFields& fields) {
    if (eventName != "level_started" && eventName != "level_finished") return;
    fields.Set("event_level_attempts", std::to_string(m_progressionController->GetCurrentLevelAttempts()));
    // The start event stops here, so the pickups are not read for it.
    if (eventName != "level_finished") return;
    if (std::optional<std::string> status = m_runPickupAnalytics->Get()) fields.Set("level_rewards_status", *status);
}

}  // namespace Brask::Tezra::PowerGrind::Analytics
