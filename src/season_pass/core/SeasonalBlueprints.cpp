/*
 * Keeps the loaded seasons behind one shared, immutable vector and answers questions about them by
 * comparing tick counts with server time. A load fetches the repository's seasons, leaves out null
 * entries and passes the rest to SetBlueprints, which swaps the vector; the lookups scan it and
 * fall back to the shared null season. The second half is stateless functions over a single
 * season, with the time and the player's records passed in. Several of them return pointers into
 * that season, so the caller must keep it alive while using them.
 */
#include "season_pass/core/SeasonalBlueprints.h"

#include <algorithm>
#include <exception>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"
#include "runtime/text/Format.h"
#include "runtime/text/NumberParsing.h"
#include "runtime/text/StringUtil.h"
#include "season_pass/rewards/SeasonPassResourceIdHelper.h"
#include "server/client/blueprints/BlueprintClients.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"
#include "server/model/calculators/Calculators.h"

namespace Brask::Tezra::SeasonPass::Blueprints {

namespace {

constexpr const char* NoElement = "Sequence contains no matching element";

std::shared_ptr<const SeasonPassBlueprint> MakeNullSeason() {
    auto season = std::make_shared<SeasonPassBlueprint>();
    season->SetId(Runtime::Guid::Empty());
    season->StartTime = Runtime::DateTime::MinValue();
    season->EndTime = Runtime::DateTime::MinValue();
    season->GracePeriodEndTime = Runtime::DateTime::MinValue();
    return season;
}

}  // namespace

// The logger may be null and is tested before use; the other two are required. The list starts as
// an empty vector rather than a null pointer, so lookups made before the first load can
// dereference it and get the null season.
SeasonalBlueprintProvider::SeasonalBlueprintProvider(std::shared_ptr<ClientProvider> blueprintClientProvider,
                                                     std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
                                                     std::shared_ptr<Commons::Logging::IDebugLogger> logger)
    : m_blueprintClientProvider(std::move(blueprintClientProvider)),
      m_serverTime(std::move(serverTime)),
      m_logger(std::move(logger)),
      m_blueprints(std::make_shared<const std::vector<SeasonPtr>>()) {
    if (!m_blueprintClientProvider) throw Runtime::ArgumentNullException("blueprintClientProvider");
    if (!m_serverTime) throw Runtime::ArgumentNullException("serverTime");
}

const SeasonPtr& SeasonalBlueprintProvider::NullSeasonPassBlueprint() {
    // IsNull compares pointers, not contents, so this one object must serve every call; a second
    // result of MakeNullSeason would not be recognised.
    static const SeasonPtr season = MakeNullSeason();
    return season;
}

Runtime::Task<void> SeasonalBlueprintProvider::InitializeAsync() {
    try {
        // The await has to stay inside the try, since that is where a failed load throws. Whatever
        // is thrown, cancellation included, ends here.
        co_await GetUpdatesAsync();
    } catch (...) {
        if (m_logger) m_logger->LogException(std::current_exception());
    }
}

Runtime::Task<void> SeasonalBlueprintProvider::GetUpdatesAsync() {
    auto clients = m_blueprintClientProvider->GetClient();
    std::shared_ptr<Online::SeasonPassBlueprintClient> repository = clients ? clients->SeasonPass() : nullptr;
    if (!repository) co_return;
    (void)co_await repository->GetUpdatesAsync(Runtime::DateTime::MinValue(), Runtime::CancellationToken::None());
    // The update's own result is discarded. It is awaited first so that the full list is read
    // after the update has finished; if either call throws, SetBlueprints is not reached.
    auto all = co_await repository->GetAllAsync(Runtime::CancellationToken::None());
    std::vector<SeasonPtr> seasons;
    seasons.reserve(all.size());
    // Null entries are dropped here because the lookups dereference each element without a check.
    for (auto& season : all)
        if (season) seasons.push_back(std::move(season));
    SetBlueprints(std::move(seasons));
}

void SeasonalBlueprintProvider::SetBlueprints(std::vector<SeasonPtr> blueprints) {
    // A new vector is built instead of editing the old one, so a reader that copied the shared
    // pointer keeps iterating over unchanged data. The list passed in must hold no null pointers.
    m_blueprints = std::make_shared<const std::vector<SeasonPtr>>(std::move(blueprints));
}

Runtime::DateTime SeasonalBlueprintProvider::Now() const { return m_serverTime->Now(); }

bool SeasonalBlueprintProvider::IsBlueprintActive(const SeasonPassBlueprint& season) const {
    return season.StartTime.Ticks() < Now().Ticks() && season.EndTime.Ticks() > Now().Ticks();
}

bool SeasonalBlueprintProvider::IsSeasonEndedAndGracePeriodActive(const SeasonPassBlueprint& season) const {
    // With EndTime 200 and GracePeriodEndTime 300 this holds from tick 201 to 299. At exactly 200
    // the season is neither active nor in grace.
    return Now().Ticks() > season.EndTime.Ticks() && season.GracePeriodEndTime.Ticks() > Now().Ticks();
}

bool SeasonalBlueprintProvider::TryGetCurrent(SeasonPtr& season) const {
    // The copied pointer keeps this vector alive for the whole loop, even if the member is
    // replaced meanwhile.
    auto list = m_blueprints;
    for (const SeasonPtr& candidate : *list)
        if (IsBlueprintActive(*candidate)) {
            // If two seasons overlap, the first in list order wins, not the one that started
            // first.
            season = candidate;
            return true;
        }
    season = NullSeasonPassBlueprint();
    return true;
}

SeasonPtr SeasonalBlueprintProvider::GetCurrent() const {
    SeasonPtr season;
    // The result can be ignored because the season is assigned on both paths; callers detect
    // "none" with IsNull.
    TryGetCurrent(season);
    return season;
}

bool SeasonalBlueprintProvider::TryGetPreviousWithGracePeriod(SeasonPtr& season) const {
    auto list = m_blueprints;
    // Takes the first match in list order, not the season that ended last. A season whose grace
    // period is over is not found at all, so GetPreviousSeason then gives the null season too.
    for (const SeasonPtr& candidate : *list)
        if (IsSeasonEndedAndGracePeriodActive(*candidate)) {
            season = candidate;
            return true;
        }
    season = NullSeasonPassBlueprint();
    return true;
}

SeasonPtr SeasonalBlueprintProvider::GetPreviousSeason() const {
    SeasonPtr season;
    TryGetPreviousWithGracePeriod(season);
    return season;
}

SeasonPtr SeasonalBlueprintProvider::GetNextSeason() const {
    // The search goes by the current season's id. When no season runs that is the empty id, so
    // unless a listed season carries it, the answer is the null season even if a later season is
    // already listed.
    const SeasonPtr current = GetCurrent();
    // Sorts a copy: the shared list must keep its order, which decides the winner in
    // TryGetCurrent.
    std::vector<SeasonPtr> sorted = *m_blueprints;
    if (sorted.empty()) return NullSeasonPassBlueprint();
    // Seasons starting at 300, 100 and 200 become 100, 200, 300, so the one after 100 is 200. The
    // stable sort keeps list order for equal starts.
    std::stable_sort(sorted.begin(), sorted.end(), [](const SeasonPtr& a, const SeasonPtr& b) {
        return a->StartTime.Ticks() < b->StartTime.Ticks();
    });
    for (size_t i = 0; i < sorted.size(); ++i) {
        if (sorted[i]->Id() != current->Id()) continue;
        return i + 1 < sorted.size() ? sorted[i + 1] : NullSeasonPassBlueprint();
    }
    return NullSeasonPassBlueprint();
}

std::optional<Runtime::DateTime> SeasonalBlueprintProvider::CurrentEndTime() {
    const SeasonPtr current = GetCurrent();
    // Without this check the caller would receive the null season's minimum date as if it were a
    // real end time.
    if (IsNull(current)) return std::nullopt;
    return current->EndTime;
}

// The quests are returned as a copy, since the season pointer is a temporary that ends with this
// statement.
std::vector<SeasonPassQuestBlueprint> SeasonalBlueprintProvider::GetCurrentQuests() { return GetCurrent()->Quests; }

// --- extensions ---

bool SeasonPassBlueprintExtensions::IsQuestActive(const SeasonPassQuestBlueprint& quest, Runtime::DateTime now) {
    // Must come before the comparison below, which dereferences both optional dates. Unlike a
    // season's bounds, a quest's are inclusive: from 100 to 200 it is active at both 100 and 200.
    if (!quest.Enabled || !quest.StartTime || !quest.EndTime) return false;
    return quest.StartTime->Ticks() <= now.Ticks() && now.Ticks() <= quest.EndTime->Ticks();
}

std::vector<const SeasonPassQuestBlueprint*> SeasonPassBlueprintExtensions::GetActiveQuests(
    const SeasonPassBlueprint& season, Runtime::DateTime now) {
    std::vector<const SeasonPassQuestBlueprint*> active;
    // Iterates by reference so that the stored addresses point into the season and not at a loop
    // copy.
    for (const auto& quest : season.Quests)
        if (IsQuestActive(quest, now)) active.push_back(&quest);
    return active;
}

bool SeasonPassBlueprintExtensions::IsValid(const SeasonPassTierResource& resource) {
    Runtime::Guid id;
    // Only the reward id decides: its text must parse as a Guid that is not empty. The quantity is
    // not looked at.
    return Runtime::Guid::TryParse(resource.RewardQuantity.Id.ToString(), id) && !id.IsEmpty();
}

bool SeasonPassBlueprintExtensions::IsValid(const SeasonPassTierBlueprint& tier) {
    // Both sides must name a reward. A tier with only a free reward fails here, yet still adds one
    // to GetTotalSeasonRewardsCount.
    return IsValid(tier.FreeResource) && IsValid(tier.PremiumResource);
}

int32_t SeasonPassBlueprintExtensions::GetSeasonAvatarId(const SeasonPassBlueprint& season) {
    for (const auto& tier : season.Tiers) {
        const std::string& resourceId = tier.PremiumResource.ResourceQuantity.ResourceId;
        // The prefix test ignores case, while the helper below gets the id in its original
        // spelling. The first match decides; later tiers are not tried, whatever the helper
        // returns.
        if (!Runtime::ToLowerInvariant(resourceId).starts_with("avatar")) continue;
        return SeasonPass::Resources::SeasonPassResourceIdHelper::GetAvatarId(resourceId);
    }
    return -1;
}

bool SeasonPassBlueprintExtensions::IsQuestClaimable(const SeasonPassQuestBlueprint& quest,
                                                     const QuestRecord* playerQuest) {
    if (!playerQuest) return false;
    // A mismatch is a caller's error, not a "no". Records obtained through FindPlayerQuest are
    // null or matching, so they cannot trigger it.
    if (quest.Id() != playerQuest->QuestId)
        throw Runtime::InvalidOperationException(
            Runtime::Format("You're trying to compare a quest blueprint {0} that does not match the player quest {1}",
                            quest.Id().ToString(), playerQuest->QuestId.ToString()));
    if (playerQuest->Claimed) return false;
    // With a QuestCount of 5, counters of 5 and 7 pass and 4 does not. Neither the quest's dates
    // nor Enabled are considered, so callers test those themselves.
    return playerQuest->CounterValue >= quest.QuestCount;
}

const QuestRecord* SeasonPassBlueprintExtensions::FindPlayerQuest(const SeasonPassQuestBlueprint& quest,
                                                                  const QuestRecordList& records) {
    // Null records are skipped. The returned raw pointer is still owned by the list, so it must
    // not outlive the record there.
    for (const auto& record : records)
        if (record && record->QuestId == quest.Id()) return record.get();
    return nullptr;
}

std::vector<const SeasonPassQuestBlueprint*> SeasonPassBlueprintExtensions::GetCompletedServerSideQuests(
    const SeasonPassBlueprint& season, Runtime::DateTime now, const QuestRecordList* cachedQuests,
    const std::vector<std::string>& serverSideQuestIds) {
    std::vector<const SeasonPassQuestBlueprint*> completed;
    if (!cachedQuests) return completed;
    for (const auto& quest : season.Quests) {
        // The ids are matched exactly, including case, against the quest's GameActionId, not its
        // Id.
        if (std::find(serverSideQuestIds.begin(), serverSideQuestIds.end(), quest.GameActionId) ==
            serverSideQuestIds.end())
            continue;
        // A quest outside its window is left out even when its record is complete. One without a
        // record fails the next test, because FindPlayerQuest gives null.
        if (!IsQuestActive(quest, now)) continue;
        if (IsQuestClaimable(quest, FindPlayerQuest(quest, *cachedQuests))) completed.push_back(&quest);
    }
    return completed;
}

std::vector<const SeasonPassQuestBlueprint*> SeasonPassBlueprintExtensions::GetActiveAndClaimableQuests(
    const SeasonPassBlueprint& season, Runtime::DateTime now, const QuestRecordList& records) {
    std::vector<const SeasonPassQuestBlueprint*> shown;
    for (const auto& quest : season.Quests) {
        // Has to precede the switch: IsQuestClaimable ignores Enabled, so a disabled Epic quest
        // with a finished record would otherwise be shown.
        if (!quest.Enabled) continue;
        switch (quest.Kind) {
            case SeasonPassQuestKind::Daily:
                if (IsQuestActive(quest, now)) shown.push_back(&quest);
                break;
            case SeasonPassQuestKind::Epic:
                // An Epic quest stays listed after its end while it is finished and unclaimed,
                // whereas a Daily one leaves with its window. A claimed Epic quest is still listed
                // while active.
                if (IsQuestClaimable(quest, FindPlayerQuest(quest, records)) || IsQuestActive(quest, now))
                    shown.push_back(&quest);
                break;
            case SeasonPassQuestKind::DailyReplacement:
                break;
        }
    }
    return shown;
}

std::vector<const SeasonPassTierBlueprint*> SeasonPassBlueprintExtensions::SortedTiers(
    const SeasonPassBlueprint& season) {
    std::vector<const SeasonPassTierBlueprint*> tiers;
    for (const auto& tier : season.Tiers) tiers.push_back(&tier);
    std::stable_sort(tiers.begin(), tiers.end(),
                     [](const SeasonPassTierBlueprint* a, const SeasonPassTierBlueprint* b) {
                         return a->TierNumber < b->TierNumber;
                     });
    return tiers;
}

std::map<int32_t, int32_t> SeasonPassBlueprintExtensions::GetAllTiers(const SeasonPassBlueprint& season) {
    std::map<int32_t, int32_t> tiers;
    int32_t position = 0;
    // Keys are positions after sorting, not tier numbers: tiers 10, 20 and 40 get keys 0, 1 and 2.
    // Each value is the tier's own threshold, not a running total.
    for (const SeasonPassTierBlueprint* tier : SortedTiers(season)) tiers[position++] = tier->SeasonTierPointThreshold;
    return tiers;
}

// A resource counts when it names a reward.
int32_t SeasonPassBlueprintExtensions::GetTotalSeasonRewardsCount(const SeasonPassBlueprint& season) {
    int32_t count = 0;
    for (const auto& tier : season.Tiers)
        count += (IsValid(tier.FreeResource) ? 1 : 0) + (IsValid(tier.PremiumResource) ? 1 : 0);
    return count;
}

std::vector<RewardQuantity> SeasonPassBlueprintExtensions::GetSumOfPremiumRewards(const SeasonPassBlueprint& season) {
    std::vector<RewardQuantity> sums;
    for (const auto& tier : season.Tiers) {
        const RewardQuantity& reward = tier.PremiumResource.RewardQuantity;
        // The linear search keeps the order of first appearance: X 10, Y 5, X 20 gives X 30, Y 5.
        // Ids are not validated, so premium rewards with an empty id are summed as an entry of
        // their own.
        auto found =
            std::find_if(sums.begin(), sums.end(), [&](const RewardQuantity& sum) { return sum.Id == reward.Id; });
        if (found == sums.end()) sums.emplace_back(reward.Id, reward.Quantity);
        else found->Quantity += reward.Quantity;
    }
    return sums;
}

int32_t SeasonPassBlueprintExtensions::GetMaxEndChestPoints(const SeasonPassBlueprint& season) {
    // Summed in 64 bits because the running value may leave the int32 range or drop below zero
    // before the final clamp.
    int64_t points = 0;
    for (const auto& quest : season.Quests) {
        if (quest.Kind == SeasonPassQuestKind::Epic) points += quest.RewardQuantity.Quantity;
        // A Daily quest counts only if it starts before the season ends; an Epic one counts
        // regardless of dates. Enabled is not considered for either.
        if (quest.Kind == SeasonPassQuestKind::Daily && quest.StartTime &&
            quest.StartTime->Ticks() < season.EndTime.Ticks())
            points += quest.RewardQuantity.Quantity;
    }
    // What remains is the points beyond those all tiers use up: 800 from quests less thresholds of
    // 600 leaves 200, while thresholds of 900 would give -100, clamped to 0.
    for (const auto& tier : season.Tiers) points -= tier.SeasonTierPointThreshold;
    return static_cast<int32_t>(std::clamp<int64_t>(points, 0, INT32_MAX));
}

std::vector<RewardQuantity> SeasonPassBlueprintExtensions::GetAllEndChestRewards(const SeasonPassBlueprint& season,
                                                                                 int32_t seasonPoints,
                                                                                 bool isFreeReward) {
    using GameServer::Common::Calculators::SeasonEndChestRewardCalculator;
    std::vector<RewardQuantity> rewards;
    for (const auto& chest : season.SeasonEndChests) {
        const RewardId& id = isFreeReward ? chest.FreeRewardId : chest.PremiumRewardId;
        const double multiplier = isFreeReward ? chest.FreeMultiplier : chest.PremiumMultiplier;
        // One entry per chest, in the season's order; chests sharing a reward id are not merged.
        // Each chest is calculated from the full seasonPoints, so only the multiplier differs
        // between them.
        rewards.emplace_back(id, SeasonEndChestRewardCalculator::CalculateRewardAmount(
                                     seasonPoints, season.SeasonEndChestConstant, multiplier));
    }
    return rewards;
}

int32_t SeasonPassBlueprintExtensions::CalculateRewardAmount(const SeasonPassBlueprint& season,
                                                             const RewardId& rewardId, int32_t seasonPoints,
                                                             bool isFreeReward) {
    return GameServer::Common::Calculators::SeasonEndChestRewardCalculator::CalculateRewardAmount(
        seasonPoints, season.SeasonEndChestConstant, GetEndChestMultiplier(season, rewardId, isFreeReward));
}

double SeasonPassBlueprintExtensions::GetEndChestMultiplier(const SeasonPassBlueprint& season, const RewardId& rewardId,
                                                            bool isFreeReward) {
    // Only the chosen side is searched, so an id that occurs solely as a premium reward throws
    // when asked for as a free one.
    return isFreeReward ? GetFreeMultiplier(season, rewardId) : GetPremiumMultiplier(season, rewardId);
}

double SeasonPassBlueprintExtensions::GetFreeMultiplier(const SeasonPassBlueprint& season, const RewardId& rewardId) {
    // If several chests share the id, the first one's multiplier is used, while
    // GetAllEndChestRewards applies each chest's own.
    for (const auto& chest : season.SeasonEndChests)
        if (chest.FreeRewardId == rewardId) return chest.FreeMultiplier;
    throw Runtime::InvalidOperationException(NoElement);
}

double SeasonPassBlueprintExtensions::GetPremiumMultiplier(const SeasonPassBlueprint& season,
                                                           const RewardId& rewardId) {
    for (const auto& chest : season.SeasonEndChests)
        if (chest.PremiumRewardId == rewardId) return chest.PremiumMultiplier;
    throw Runtime::InvalidOperationException(NoElement);
}

}  // namespace Brask::Tezra::SeasonPass::Blueprints
