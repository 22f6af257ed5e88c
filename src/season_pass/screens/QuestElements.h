#pragma once
// One season quest as the quest screens show it (QuestElement, made by QuestElementFactory), and
// the one way those screens claim quests (ClaimHandler): the server claim through the claiming
// controller, the milestone update, then the reward hand-out through the rewards claimer for the
// quests the server confirmed, and for those only. A request that the server confirms for none
// shows no hand-out for a single claim; claiming several always runs the hand-out flow, with the
// confirmed ones (an empty list included).
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/Guid.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/time/DateTime.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/quests/QuestState.h"
#include "server/ports/season_pass/SeasonPassBlueprint.h"

namespace Brask::Tezra::Resources::Commons::HttpRepositories {
class IReadOnlyPlayerResourceHttpRepository;
}
namespace Brask::Tezra::SeasonPass::Badges {
class INotificationBadgeStateResolver;
class QuestNotificationBadgeProvider;
}  // namespace Brask::Tezra::SeasonPass::Badges
namespace Brask::Tezra::SeasonPass::Quests {
class QuestDescriptionLocalizer;
class QuestProgressProvider;
class QuestRewardsProvider;
}  // namespace Brask::Tezra::SeasonPass::Quests
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassTierController;
}
namespace Brask::Tezra::SeasonPass::EndChest {
class ISeasonPassRewardsClaimer;
}

namespace Brask::Tezra::SeasonPass::Screens {

struct QuestElement {
    Runtime::Guid Id;
    std::string Description;
    std::string GameActionId;
    Blueprints::SeasonPassQuestKind Kind = Blueprints::SeasonPassQuestKind::Daily;
    Quests::QuestState State = Quests::QuestState::Undefined;
    int32_t ProgressCount = 0;
    int32_t MaxProgress = 0;
    std::optional<Runtime::DateTime> EndTime;
    Tezra::Rewards::RewardList Rewards;
    std::function<void()> OpenFeatureAction;
    std::function<void(Runtime::CancellationToken)> ClaimAction;
    bool IsOpenableFeature = false;
    std::shared_ptr<Badges::INotificationBadgeStateResolver> NotificationBadgeStateResolver;
};

class QuestElementFactory {
public:
    using Dependencies =
        std::tuple<std::shared_ptr<Quests::QuestDescriptionLocalizer>, std::shared_ptr<Quests::QuestStateController>,
                   std::shared_ptr<Quests::QuestProgressProvider>,
                   std::shared_ptr<Badges::QuestNotificationBadgeProvider>,
                   std::shared_ptr<Quests::QuestRewardsProvider>>;

    QuestElementFactory(std::shared_ptr<Quests::QuestDescriptionLocalizer> descriptionLocalizer,
                        std::shared_ptr<Quests::QuestStateController> questStateController,
                        std::shared_ptr<Quests::QuestProgressProvider> questProgressProvider,
                        std::shared_ptr<Badges::QuestNotificationBadgeProvider> badgeProvider,
                        std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider);

    // The badge provider's error when it holds no resolver for the quest.
    QuestElement CreateQuestElement(const Blueprints::SeasonPassQuestBlueprint& quest,
                                    const Blueprints::QuestRecord* playerQuest,
                                    const Blueprints::SeasonPassBlueprint& season,
                                    std::function<void()> openFeatureAction,
                                    std::function<void(Runtime::CancellationToken)> claimAction);

private:
    std::shared_ptr<Quests::QuestDescriptionLocalizer> m_descriptionLocalizer;
    std::shared_ptr<Quests::QuestStateController> m_questStateController;
    std::shared_ptr<Quests::QuestProgressProvider> m_questProgressProvider;
    std::shared_ptr<Badges::QuestNotificationBadgeProvider> m_badgeProvider;
    std::shared_ptr<Quests::QuestRewardsProvider> m_questRewardsProvider;
};

class ClaimHandler {
public:
    using PlayerResources = ::Brask::Tezra::Resources::Commons::HttpRepositories::IReadOnlyPlayerResourceHttpRepository;

    // ArgumentNullException naming the first missing service.
    ClaimHandler(Blueprints::SeasonPtr season, std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                 std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
                 std::shared_ptr<Quests::QuestClaimingController> claimingController,
                 std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                 std::shared_ptr<PlayerResources> playerResources,
                 std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider);
    virtual ~ClaimHandler() = default;

    // Both answer the ids the server confirmed, once the hand-out has ended. A failed server
    // claim ends the task with its error, before any progress update or hand-out.
    virtual Runtime::Task<std::vector<Runtime::Guid>> ClaimQuestAsync(Runtime::Guid questId,
                                                                      Runtime::CancellationToken token);
    virtual Runtime::Task<std::vector<Runtime::Guid>> ClaimQuestsAsync(std::vector<Runtime::Guid> questIds,
                                                                       Runtime::CancellationToken token);

private:
    struct Before {
        int64_t Score = 0;
        int32_t MilestoneIndex = 0;
        std::map<int32_t, int32_t> Tiers;
    };
    Before ReadBefore() const;
    void UpdateMilestone(const Before& before);
    Runtime::Task<void> ShowHandout(std::vector<Runtime::Guid> questIds, Before before);

    Blueprints::SeasonPtr m_season;
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_rewardsClaimer;
    std::shared_ptr<Quests::QuestClaimingController> m_claimingController;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cacheController;
    std::shared_ptr<PlayerResources> m_playerResources;
    std::shared_ptr<Quests::QuestRewardsProvider> m_questRewardsProvider;
};

// Claim handlers for a season over the application's services; the player resources are the
// registered read-only repository of the API gateway's player resources.
class ClaimHandlerFactory {
public:
    using Dependencies = std::tuple<
        std::shared_ptr<Tiers::SeasonPassTierController>, std::shared_ptr<EndChest::ISeasonPassRewardsClaimer>,
        std::shared_ptr<Quests::QuestClaimingController>, std::shared_ptr<Players::PlayerSeasonPassCacheController>,
        std::shared_ptr<ClaimHandler::PlayerResources>, std::shared_ptr<Quests::QuestRewardsProvider>>;

    ClaimHandlerFactory(std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                        std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> rewardsClaimer,
                        std::shared_ptr<Quests::QuestClaimingController> claimingController,
                        std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                        std::shared_ptr<ClaimHandler::PlayerResources> playerResources,
                        std::shared_ptr<Quests::QuestRewardsProvider> questRewardsProvider);

    std::shared_ptr<ClaimHandler> Create(Blueprints::SeasonPtr season) const;

private:
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<EndChest::ISeasonPassRewardsClaimer> m_rewardsClaimer;
    std::shared_ptr<Quests::QuestClaimingController> m_claimingController;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> m_cacheController;
    std::shared_ptr<ClaimHandler::PlayerResources> m_playerResources;
    std::shared_ptr<Quests::QuestRewardsProvider> m_questRewardsProvider;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
