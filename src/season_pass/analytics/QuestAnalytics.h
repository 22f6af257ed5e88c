#pragma once
// Season-pass quests in analytics: "season_pass_quest_claimed" for every quest the server confirmed
// as claimed ("single" for one claim, "button" for claim-all), and "season_pass_quest_completed"
// for every client-counted quest an answer shows at or past its target (not once the season has
// ended) and for every quest the server counted to its end. A completed daily quest also marks
// that the daily-quest toast may show once.
//
// The completions are heard on the online quest processor, which also announces the reports the
// offline wrapper passes on.
//
// A quest id that no held season knows raises inside the callback; the ids before it have been
// logged.
//
// Main thread only.

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "analytics/core/IAnalyticsEventHandler.h"
#include "season_pass/analytics/SeasonPassAnalytics.h"
#include "season_pass/core/ClaimedQuests.h"
#include "season_pass/core/SeasonPassDailyQuests.h"

namespace Brask::Tezra::SeasonPass::Quests {
class QuestStateController;
class QuestClaimingController;
class QuestActionProcessor;
class ServerSideQuestProcessor;
}  // namespace Brask::Tezra::SeasonPass::Quests

namespace Brask::Tezra::SeasonPass::Reporting {

class BaseQuestEventHandler : public SeasonPassEventHandler {
public:
    BaseQuestEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                          std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                          std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                          std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                          std::shared_ptr<Quests::QuestStateController> stateController);

protected:
    // The first quest of that id among every held season; InvalidOperationException when none.
    const Blueprints::SeasonPassQuestBlueprint& FindBlueprint(const std::vector<Blueprints::SeasonPtr>& seasons,
                                                              const Runtime::Guid& questId) const;

    std::shared_ptr<Blueprints::SeasonalBlueprintProvider> BlueprintProvider;
    std::shared_ptr<Players::PlayerSeasonPassCacheController> PlayerSeasonPassCacheController;
    std::shared_ptr<Quests::QuestStateController> StateController;
};

class SeasonPassQuestClaimingEventHandler final : public BaseQuestEventHandler,
                                                  public TezraAnalytics::IAnalyticsEventHandler {
public:
    static constexpr const char* EVENT_ID = "season_pass_quest_claimed";
    static constexpr const char* PARAM_QUEST_ID = "quest_id";
    static constexpr const char* PARAM_QUEST_KIND = "details";
    static constexpr const char* PARAM_DESCRIPTION = "description";
    static constexpr const char* PARAM_DESCRIPTION_CLAIM = "single";
    static constexpr const char* PARAM_DESCRIPTION_CLAIM_ALL = "button";

    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler>;
    using Dependencies =
        std::tuple<std::shared_ptr<TezraAnalytics::ISessionAnalytics>,
                   std::shared_ptr<TezraAnalytics::IAnalyticsLogger>,
                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                   std::shared_ptr<Quests::QuestStateController>, std::shared_ptr<Quests::QuestClaimingController>>;
    SeasonPassQuestClaimingEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                        std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                                        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                        std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                        std::shared_ptr<Quests::QuestStateController> stateController,
                                        std::shared_ptr<Quests::QuestClaimingController> questClaimingController);
    ~SeasonPassQuestClaimingEventHandler() override;

    void Initialize() override;
    void Dispose() override;

private:
    void OnQuestClaimed(const Client::Quests::Claim::ClaimedQuests& claimed);

    std::shared_ptr<Quests::QuestClaimingController> m_questClaimingController;
    bool m_subscribed = false;
};

class SeasonPassQuestCompletedEventHandler final : public BaseQuestEventHandler,
                                                   public TezraAnalytics::IAnalyticsEventHandler,
                                                   public ISeasonPassQuestCompletedEventHandler {
public:
    static constexpr const char* EVENT_ID = "season_pass_quest_completed";
    static constexpr const char* PARAM_QUEST_ID = "quest_id";
    static constexpr const char* PARAM_QUEST_KIND = "details";
    static constexpr const char* PARAM_START_TIME = "start_time";

    using Interfaces = std::tuple<TezraAnalytics::IAnalyticsEventHandler, ISeasonPassQuestCompletedEventHandler>;
    using Dependencies =
        std::tuple<std::shared_ptr<TezraAnalytics::ISessionAnalytics>,
                   std::shared_ptr<TezraAnalytics::IAnalyticsLogger>,
                   std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
                   std::shared_ptr<Players::PlayerSeasonPassCacheController>,
                   std::shared_ptr<Quests::QuestStateController>, std::shared_ptr<Quests::QuestActionProcessor>,
                   std::shared_ptr<Tiers::SeasonPassTierController>, std::shared_ptr<Quests::ServerSideQuestProcessor>>;
    SeasonPassQuestCompletedEventHandler(std::shared_ptr<TezraAnalytics::ISessionAnalytics> sessionAnalytics,
                                         std::shared_ptr<TezraAnalytics::IAnalyticsLogger> analyticsLogger,
                                         std::shared_ptr<Blueprints::SeasonalBlueprintProvider> blueprintProvider,
                                         std::shared_ptr<Players::PlayerSeasonPassCacheController> cacheController,
                                         std::shared_ptr<Quests::QuestStateController> stateController,
                                         std::shared_ptr<Quests::QuestActionProcessor> questActionProcessor,
                                         std::shared_ptr<Tiers::SeasonPassTierController> tierController,
                                         std::shared_ptr<Quests::ServerSideQuestProcessor> serverSideQuestProcessor);
    ~SeasonPassQuestCompletedEventHandler() override;

    void Initialize() override;
    void Dispose() override;
    // Whether a daily quest was completed since the last call; clears the mark.
    bool IsDailyQuestCompleted() override;

private:
    void OnQuestUpdated(const std::vector<Runtime::Guid>& questIds);
    void OnServerQuestCompleted(const std::vector<Runtime::Guid>& questIds);
    void LogCompleted(const Blueprints::SeasonPassQuestBlueprint& quest, Runtime::DateTime startTime);

    std::shared_ptr<Quests::QuestActionProcessor> m_questActionProcessor;
    std::shared_ptr<Tiers::SeasonPassTierController> m_tierController;
    std::shared_ptr<Quests::ServerSideQuestProcessor> m_serverSideQuestProcessor;
    bool m_subscribed = false;
    bool HasCompletedDailyQuest = false;
};

}  // namespace Brask::Tezra::SeasonPass::Reporting
