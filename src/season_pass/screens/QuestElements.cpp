/*
 * Turns quest blueprints into the data that a quest row shows, and carries out quest claims for
 * one season. The factory gathers text, state, progress, rewards and badge into a QuestElement,
 * which is a snapshot: a later change of state or progress needs a new element. A claim runs in a
 * fixed order: note the score and milestone, claim, update the milestone from the new score, then
 * show the handout with the earlier values. The noted values must be read before the claim, since
 * the handout starts from them.
 */
#include "season_pass/screens/QuestElements.h"

#include <algorithm>
#include <utility>

#include "rewards/resources/commons/http_repositories/PlayerResourceHttpRepositories.h"
#include "runtime/Exception.h"
#include "season_pass/badges/QuestBadges.h"
#include "season_pass/core/PlayerSeasonPassCache.h"
#include "season_pass/core/SeasonTiers.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "season_pass/quests/QuestDescriptions.h"
#include "season_pass/quests/QuestRewards.h"

namespace Brask::Tezra::SeasonPass::Screens {

QuestElementFactory::QuestElementFactory(std::shared_ptr<Quests::QuestDescriptionLocalizer> descriptionLocalizer,
                                         std::shared_ptr<Quests::QuestStateController> questStateController,
                                         std::shared_ptr<Quests::QuestProgressProvider> questProgressProvider,
                                         std::shared_ptr<Badges::QuestNotificationBadgeProvider> badgeProvider,
                                         std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider)
    : m_descriptionLocalizer(std::move(descriptionLocalizer)),
      m_questStateController(std::move(questStateController)),
      m_questProgressProvider(std::move(questProgressProvider)),
      m_badgeProvider(std::move(badgeProvider)),
      m_questRewardsProvider(std::move(questRewardsProvider)) {
    // The checks test the members because the parameters have already been moved from and are
    // empty by now. Each exception carries the parameter's name.
    if (!m_descriptionLocalizer) throw Runtime::ArgumentNullException("descriptionLocalizer");
    if (!m_questStateController) throw Runtime::ArgumentNullException("questStateController");
    if (!m_questProgressProvider) throw Runtime::ArgumentNullException("questProgressProvider");
    if (!m_badgeProvider) throw Runtime::ArgumentNullException("badgeProvider");
    if (!m_questRewardsProvider) throw Runtime::ArgumentNullException("questRewardsProvider");
}

// A null playerQuest means that the player has no record of this quest; it is passed on as null to
// the state controller. The season is used only to look up the rewards.
QuestElement QuestElementFactory::CreateQuestElement(const Blueprints::SeasonPassQuestBlueprint& quest,
                                                     const Blueprints::QuestRecord* playerQuest,
                                                     const Blueprints::SeasonPassBlueprint& season,
                                                     std::function<void()> openFeatureAction,
                                                     std::function<void(Runtime::CancellationToken)> claimAction) {
    QuestElement element;
    element.Description = m_descriptionLocalizer->Localize(quest.GameActionId, quest.QuestCount, quest.QuestParam);
    element.Id = quest.Id();
    element.GameActionId = quest.GameActionId;
    element.Kind = quest.Kind;
    element.State = m_questStateController->GetState(quest, playerQuest);
    try {
        element.ProgressCount = m_questProgressProvider->GetQuestCurrentProgress(quest.Id());
        element.MaxProgress = m_questProgressProvider->GetQuestTargetProgress(quest.Id());
    } catch (const Runtime::InvalidOperationException&) {
        // The progress providers read the running season only; an ended season's quest (still
        // claimable in its grace period) shows its record against its own target instead.
        element.MaxProgress = quest.QuestCount;
        // The counter is capped at the target: a count of 7 against a target of 5 shows 5 of 5,
        // and no record shows 0 of 5. Both fields are set again here because the first read may
        // have succeeded before the second threw.
        element.ProgressCount = playerQuest ? std::min(playerQuest->CounterValue, quest.QuestCount) : 0;
    }
    element.EndTime = quest.EndTime;
    element.Rewards = m_questRewardsProvider->GetRewards(quest, season);
    element.OpenFeatureAction = std::move(openFeatureAction);
    element.ClaimAction = std::move(claimAction);
    const std::vector<std::string>& fixed = Quests::NonRedirectableQuestIds::All();
    // A quest is openable unless its action id is on the fixed list, so a new action id counts as
    // openable until it is added there.
    element.IsOpenableFeature = std::find(fixed.begin(), fixed.end(), quest.GameActionId) == fixed.end();
    element.NotificationBadgeStateResolver = m_badgeProvider->Get(quest.Id());
    return element;
}

ClaimHandler::ClaimHandler(Blueprints::SeasonPtr season,
                           std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                           std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
                           std::shared_ptr<Quests::QuestClaimingController> claimingController,
                           std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                           std::shared_ptr<PlayerResources> playerResources,
                           std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider)
    : m_season(std::move(season)),
      m_tierController(std::move(tierController)),
      m_rewardsClaimer(std::move(rewardsClaimer)),
      m_claimingController(std::move(claimingController)),
      m_cacheController(std::move(cacheController)),
      m_playerResources(std::move(playerResources)),
      m_questRewardsProvider(std::move(questRewardsProvider)) {
    // As above, the members are checked after the moves. ClaimHandlerFactory relies on these
    // checks, as it makes none of its own.
    if (!m_season) throw Runtime::ArgumentNullException("seasonPassBlueprint");
    if (!m_tierController) throw Runtime::ArgumentNullException("tierController");
    if (!m_rewardsClaimer) throw Runtime::ArgumentNullException("rewardsClaimer");
    if (!m_claimingController) throw Runtime::ArgumentNullException("claimingController");
    if (!m_cacheController) throw Runtime::ArgumentNullException("cacheController");
    if (!m_playerResources) throw Runtime::ArgumentNullException("playerResources");
    if (!m_questRewardsProvider) throw Runtime::ArgumentNullException("questRewardsProvider");
}

// Captures what the player had before a claim. Both claim methods call it before their first wait,
// so a score raised by the claim cannot slip in.
ClaimHandler::Before ClaimHandler::ReadBefore() const {
    Before before;
    before.Score = m_tierController->GetCurrentSeasonScore(*m_playerResources, *m_cacheController);
    before.Tiers = Blueprints::SeasonPassBlueprintExtensions::GetAllTiers(*m_season);
    // The index is worked out against the season's own Tiers list, while the handout receives the
    // list from GetAllTiers.
    before.MilestoneIndex = m_tierController->GetCurrentMilestoneIndex(before.Score, m_season->Tiers);
    return before;
}

// Reads the score afresh instead of using before.Score, and pairs it with the old index, so the
// controller gets the new score and the earlier milestone. It has to run after the claim has
// completed.
void ClaimHandler::UpdateMilestone(const Before& before) {
    m_tierController->UpdateMilestoneIndex(
        m_tierController->GetCurrentSeasonScore(*m_playerResources, *m_cacheController), before.MilestoneIndex);
}

// Takes its arguments by value so that they live through the wait. Rewards keep the order of the
// ids, one entry for each id.
Runtime::Task<void> ClaimHandler::ShowHandout(std::vector<Runtime::Guid> questIds, Before before) {
    EndChest::QuestRewards rewards;
    for (const Runtime::Guid& id : questIds)
        rewards.emplace_back(id, m_questRewardsProvider->GetRewards(*m_season, id));
    co_await m_rewardsClaimer->ShowClaimRewardHandoutFlow(std::move(rewards), static_cast<int32_t>(before.Score),
                                                          before.MilestoneIndex, std::move(before.Tiers));
}

// The handler must stay alive until the task completes, as members are used after the waits. The
// token reaches only the claim itself: once that has returned, the milestone update and the
// handout go ahead. If the claim throws, neither of them runs.
Runtime::Task<std::vector<Runtime::Guid>> ClaimHandler::ClaimQuestAsync(Runtime::Guid questId,
                                                                        Runtime::CancellationToken token) {
    Before before = ReadBefore();
    std::vector<Runtime::Guid> confirmed = co_await m_claimingController->ClaimAsync(questId, token);
    UpdateMilestone(before);
    bool known = false;
    // The handout needs a quest that belongs to this season and that the claim confirmed. If
    // either is missing it is skipped, but the confirmed ids are still returned.
    for (const auto& quest : m_season->Quests) known = known || quest.Id() == questId;
    bool isConfirmed = std::find(confirmed.begin(), confirmed.end(), questId) != confirmed.end();
    if (known && isConfirmed) {
        std::vector<Runtime::Guid> handedOut{questId};
        co_await ShowHandout(std::move(handedOut), std::move(before));
    }
    co_return confirmed;
}

// The handout is built from the confirmed ids, not the requested ones: if three are asked for and
// two confirmed, it gets two entries. The ids are copied into it because the same list is returned
// afterwards.
Runtime::Task<std::vector<Runtime::Guid>> ClaimHandler::ClaimQuestsAsync(std::vector<Runtime::Guid> questIds,
                                                                         Runtime::CancellationToken token) {
    Before before = ReadBefore();
    std::vector<Runtime::Guid> confirmed = co_await m_claimingController->ClaimAsync(std::move(questIds), token);
    // Must precede the handout call below, which moves the noted values away.
    UpdateMilestone(before);
    co_await ShowHandout(confirmed, std::move(before));
    co_return confirmed;
}

ClaimHandlerFactory::ClaimHandlerFactory(std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                         std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
                                         std::shared_ptr<Quests::QuestClaimingController> claimingController,
                                         std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                         std::shared_ptr<ClaimHandler::PlayerResources> playerResources,
                                         std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider)
    : m_tierController(std::move(tierController)),
      m_rewardsClaimer(std::move(rewardsClaimer)),
      m_claimingController(std::move(claimingController)),
      m_cacheController(std::move(cacheController)),
      m_playerResources(std::move(playerResources)),
      m_questRewardsProvider(std::move(questRewardsProvider)) {}

// Each call makes a new handler tied to the given season, while the services are shared between
// handlers. An empty season or service makes this call throw ArgumentNullException.
std::shared_ptr<ClaimHandler> ClaimHandlerFactory::Create(Blueprints::SeasonPtr season) const {
    return std::make_shared<ClaimHandler>(std::move(season), m_tierController, m_rewardsClaimer, m_claimingController,
                                          m_cacheController, m_playerResources, m_questRewardsProvider);
}

}  // namespace Brask::Tezra::SeasonPass::Screens
