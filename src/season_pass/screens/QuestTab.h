#pragma once
// The quest tab of the season-pass main screen: QuestTabPresenter owns the list of quests shown
// and the claims; the view behind IQuestTabView owns the rows, scrolling, headers and input.
//
// The list holds the daily and epic quests active now (only the claimable epic ones once the
// season has ended; epic ones alone with the old daily-quest layout), ordered daily first, then
// claimable first and expired or claimed last, with "CompleteAllDailyQuests" leading its group.
// Quests of the kind DailyReplacement are not listed.
//
// Every claim and feature opening locks the tab (interaction off, the event system's input off,
// the claim flow marked active) under a guard that unlocks it on every path; a failure is logged
// and the tab reloads as far as it can.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/routines/Routine.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/BadgeStateResolver.h"
#include "season_pass/screens/QuestElements.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
class ILocalizationAdapter;
}  // namespace Brask::Tezra::Frameworks::Localization
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenterFactory;
}
namespace Brask::Tezra::StartScreen {
class IAdvisoryBirdPresenter;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::Badges {
class DailyQuestLayoutHandler;
class QuestNotificationBadgeProvider;
}  // namespace Brask::Tezra::SeasonPass::Badges
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassClaimableRewardsProvider;
}

namespace Brask::Tezra::SeasonPass::Screens {

using ClaimAllCallback = std::function<Runtime::Task<void>(Runtime::CancellationToken)>;

class IQuestTabView {
public:
    virtual ~IQuestTabView() = default;
    virtual Runtime::EventSource<>& ViewDestroyed() = 0;
    virtual Runtime::EventSource<>& DailyQuestsExpired() = 0;
    // Runs a frame-stepped routine on the view's object; it ends with the view.
    virtual void StartRoutine(Engine::Routine routine) = 0;
    virtual void Initialize(std::shared_ptr<UI::Components::TimeLabelPresenterFactory> timeLabelPresenterFactory,
                            std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization,
                            std::shared_ptr<Frameworks::Localization::ILocale> locale,
                            std::vector<QuestElement> questElements, bool isSeasonPassCompleted,
                            ClaimAllCallback claimAll) = 0;
    virtual void SetTierHeader(Blueprints::SeasonPassQuestKind selectedKind) = 0;
    virtual void DisplayQuests(Blueprints::SeasonPassQuestKind kind, bool ignoreAnimation) = 0;
    virtual void Refresh(const std::vector<QuestElement>& questElements, std::vector<int32_t> tierThresholds,
                         int64_t seasonPoints, int32_t milestoneIndex, bool hasSeasonPassEnded) = 0;
    virtual void SetQuestTabNotification(Badges::BadgeResolvers resolvers) = 0;
    virtual void SetRewardsTabNotification(Badges::BadgeResolvers resolvers) = 0;
    virtual void SetDailyQuestNotification(Badges::BadgeResolvers resolvers) = 0;
    virtual void SetEpicQuestNotification(Badges::BadgeResolvers resolvers) = 0;
    virtual bool IsClaimFlowActive() const = 0;
    virtual void SetIsClaimFlowActive(bool active) = 0;
    // The tab's own reaction to input (its blocker).
    virtual void SetInteraction(bool interactable) = 0;
    // The UI event system's input.
    virtual void SetEventSystemInput(bool enabled) = 0;
    virtual void HideDailyQuestUI() = 0;
};

class QuestTabPresenter : public std::enable_shared_from_this<QuestTabPresenter> {
public:
    static constexpr const char* ADVISORY_BIRD_LOCA_KEY = "Feature-Locked";
    static constexpr float ADVISORY_BIRD_SECONDS = 2.0f;
    static constexpr const char* ADVISORY_BIRD_CHARACTER = "DarEzid";
    static constexpr const char* WATCH_AD_ACTION = "WatchAd";

    struct Services {
        std::shared_ptr<Quests::FeatureNavigator> FeatureNavigator;
        std::shared_ptr<UI::Components::TimeLabelPresenterFactory> TimeLabelPresenterFactory;
        std::shared_ptr<Players::PlayerSeasonPassCacheController> CacheController;
        std::shared_ptr<ClaimHandler::PlayerResources> PlayerResources;
        std::shared_ptr<Quests::QuestDescriptionLocalizer> QuestDescriptionLocalizer;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<::Brask::Tezra::StartScreen::IAdvisoryBirdPresenter> AdvisoryBirdPresenter;
        std::shared_ptr<Tiers::SeasonPassTierController> TierController;
        std::shared_ptr<Quests::QuestStateController> QuestStateController;
        std::shared_ptr<Badges::QuestNotificationBadgeProvider> NotificationBadgeProvider;
        std::shared_ptr<Screens::QuestElementFactory> ElementFactory;
        std::shared_ptr<Screens::ClaimHandler> Claims;
        std::shared_ptr<Badges::INotificationBadgeStateResolver> RewardNotificationBadgeStateResolver;
        std::shared_ptr<Badges::DailyQuestLayoutHandler> DailyQuestLayoutHandler;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service (the time label factory and the
    // locale may be empty: they only pass through to the view).
    QuestTabPresenter(std::shared_ptr<IQuestTabView> view, Blueprints::SeasonPtr season, Services services);
    virtual ~QuestTabPresenter() = default;

    void InitNotificationBadges();
    void Initialize();
    void Refresh(bool forceUpdate);

    // Fired after every refresh and after every single-quest claim; may be empty.
    std::function<void()> UpdateEndChestPoints;

    // Null until Initialize.
    const std::optional<std::vector<QuestElement>>& QuestElements() const noexcept { return m_questElements; }

    Runtime::Task<void> OnClaimQuestCallBack(Blueprints::SeasonPassQuestBlueprint quest,
                                             Runtime::CancellationToken token);
    Runtime::Task<void> OnClaimAllQuestsClicked(Runtime::CancellationToken token);

private:
    class Lock;

    std::vector<QuestElement> CreateQuestElements(bool hasSeasonEnded);
    QuestElement CreateElement(const Blueprints::SeasonPassQuestBlueprint& quest);
    // Only the ids the server confirmed are marked claimed.
    void ReloadTab(const std::vector<Runtime::Guid>& ids);
    // A failing refresh is logged; the tab stays as it was.
    void RefreshLogged(bool forceUpdate);
    void UpdateQuestState(const std::vector<Runtime::Guid>& ids);
    Engine::Routine OpenFeatureAsync(std::string actionId);
    void OnDailyQuestsExpired();
    void OnViewDestroyed();
    void FireUpdateEndChestPoints();

    std::shared_ptr<IQuestTabView> m_view;
    Blueprints::SeasonPtr m_seasonPassBlueprint;
    Services m_services;
    std::optional<std::vector<QuestElement>> m_questElements;
    Runtime::Connection m_dailyQuestsExpired;
    Runtime::Connection m_viewDestroyed;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
