#pragma once
// The start screen's season-pass button: a countdown to the end of the current season, sparkle
// effects while the pass can still be bought, and a badge for claimable tier rewards, claimable
// quests, the first visit and the end chest. Pressing it (unless the offline access block stops
// it) switches the button off, marks the season pass as opened ("hasOpenedSeasonPass") and asks
// for the SeasonPass game state.
//
// When the countdown runs out the button hides. When the game is online and the next season
// remembered at Initialize runs by then, that season becomes the current one, the season-pass
// cache is refreshed (cancelled when the button goes) and the button shows again with the new
// countdown; otherwise it stays hidden. The season-end flow is not awaited by the countdown: its
// task is kept and a failure is logged.
//
// Main thread only.

#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

#include "bootstrap/commons/engine/KXBehaviour.h"
#include "engine/scene/Ref.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "season_pass/badges/NotificationBadges.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/end_chest/SeasonEndChest.h"
#include "ui/core/Button.h"

namespace Brask::Tezra::UI {
class UIInteractionLayer;
class UICoordinator;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::UI::Components {
class ITimeLabelPresenter;
class TimeLabelView;
}  // namespace Brask::Tezra::UI::Components
namespace Brask::Tezra::GameStates {
class Director;
class IEventManager;
}  // namespace Brask::Tezra::GameStates
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::SeasonPass::Purchases {
class SeasonPassPurchaseAvailabilityProvider;
}
namespace Brask::Tezra::SeasonPass::Badges {
class QuestNotificationBadgeProvider;
class DailyQuestLayoutHandler;
}  // namespace Brask::Tezra::SeasonPass::Badges

namespace Brask::Tezra::SeasonPass::StartScreen {

class StartScreenButton : public KXBehaviour {
public:
    void OnDestroy() override;

    // Activates the button; the effects show exactly while the pass is not active.
    // NullReferenceException "There are null elements on the VFX list, please check the hierarchy"
    // for an empty entry.
    void Show(bool isPremiumActive);
    void SetVisualEffects(bool isPremiumActive);
    void SetClickListener(std::shared_ptr<UI::UIInteractionLayer> layer, UI::ClickAsyncDelegate onClick,
                          std::shared_ptr<UI::UICoordinator> coordinator);
    void SetButtonInteraction(bool enabled);
    void SetNotificationBadge(Badges::BadgeResolvers resolvers);
    UI::Components::TimeLabelView* TimeLabelView() const { return timeLabelView.Get(); }

    // Raised when the button is destroyed.
    std::function<void()> ViewDisposed;

    template <class V, class Self>
    static void SceneFields(V& v, Self& s) {
        v("button", s.button);
        v("timeLabelView", s.timeLabelView);
        v("particleEffects", s.particleEffects);
        v("m_questsBadgeWidget", s.m_questsBadgeWidget);
    }

    Engine::Ref<UI::GUI::Button> button;
    Engine::Ref<UI::Components::TimeLabelView> timeLabelView;
    std::vector<Engine::Ref<Engine::GameObject>> particleEffects;
    Engine::Ref<Badges::NotificationBadgeWidget> m_questsBadgeWidget;
};

class StartScreenButtonController {
public:
    static constexpr const char* FTUE_KEY = "hasOpenedSeasonPass";

    struct Services {
        std::shared_ptr<UI::UICoordinator> UICoordinator;
        // Where the SeasonPass game state is asked for.
        std::shared_ptr<GameStates::IEventManager> Events;
        std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider> PassAvailability;
        std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> SeasonalBlueprints;
        std::shared_ptr<UI::Components::ITimeLabelPresenter> TimeLabelPresenter;
        std::shared_ptr<Badges::QuestNotificationBadgeProvider> QuestBadges;
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> ClaimableRewards;
        std::shared_ptr<Players::PlayerSeasonPassCacheController> SeasonPassCache;
        std::shared_ptr<GameStates::Director> Director;
        std::shared_ptr<EndChest::NotificationBadgeStateResolverProvider> EndChestBadges;
        std::shared_ptr<EndChest::SeasonPassDataProvider> SeasonPassData;
        std::shared_ptr<Badges::DailyQuestLayoutHandler> DailyQuestLayout;
        // True when the feature must not open offline (the player has been told).
        std::function<Runtime::Task<bool>()> OfflineAccessBlock;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    StartScreenButtonController(StartScreenButton* seasonPassButton,
                                std::shared_ptr<UI::UIInteractionLayer> interactionLayer, Services services);
    ~StartScreenButtonController();

    void Initialize();
    void UpdateSeasonPassCountdownTimer();
    void AddEndChestNotification(Badges::BadgeResolvers& badges);
    Runtime::Task<void> OnCurrentRunningSeasonExpiredAsync();
    Runtime::Task<void> OnSeasonPassButtonClicked();
    void GoToSeasonPass();

    // The season-end flow last started; none before.
    const std::optional<Runtime::Task<void>>& SeasonEndFlow() const { return m_seasonEndFlow; }
    const Blueprints::SeasonPtr& CurrentSeason() const { return m_currentSeason; }

private:
    Runtime::Task<void> RunSeasonEndAsync();

    StartScreenButton* m_seasonPassButton;
    std::shared_ptr<UI::UIInteractionLayer> m_interactionLayer;
    Services m_services;
    Blueprints::SeasonPtr m_currentSeason;
    Blueprints::SeasonPtr m_nextSeason;
    std::optional<Runtime::Task<void>> m_seasonEndFlow;
    // Cancelled when the button is destroyed.
    Runtime::CancellationToken m_buttonLifetime;
    // False once the controller is gone; the season-end flow checks it after each wait.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Builds the button's controller for the start screen from the season pass's services; the start
// screen gives its layer, the UI coordinator and its online-only check. The countdown drops the
// time prefix.
class StartScreenButtonControllerFactory {
public:
    using Dependencies = std::tuple<
        std::shared_ptr<GameStates::IEventManager>, std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider>,
        std::shared_ptr<Online::IConnectionChecker>, std::shared_ptr<Blueprints::SeasonalBlueprintProvider>,
        std::shared_ptr<Commons::ServerTime::IServerTime>, std::shared_ptr<Badges::QuestNotificationBadgeProvider>,
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>,
        std::shared_ptr<Players::PlayerSeasonPassCacheController>,
        std::shared_ptr<EndChest::NotificationBadgeStateResolverProvider>,
        std::shared_ptr<EndChest::SeasonPassDataProvider>, std::shared_ptr<Badges::DailyQuestLayoutHandler>,
        std::shared_ptr<Commons::Logging::IDebugLogger>>;
    StartScreenButtonControllerFactory(
        std::shared_ptr<GameStates::IEventManager> events,
        std::shared_ptr<Purchases::SeasonPassPurchaseAvailabilityProvider> passAvailability,
        std::shared_ptr<Online::IConnectionChecker> connectionChecker,
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> seasonalBlueprints,
        std::shared_ptr<Commons::ServerTime::IServerTime> serverTime,
        std::shared_ptr<Badges::QuestNotificationBadgeProvider> questBadges,
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewards,
        std::shared_ptr<Players::PlayerSeasonPassCacheController> seasonPassCache,
        std::shared_ptr<EndChest::NotificationBadgeStateResolverProvider> endChestBadges,
        std::shared_ptr<EndChest::SeasonPassDataProvider> seasonPassData,
        std::shared_ptr<Badges::DailyQuestLayoutHandler> dailyQuestLayout,
        std::shared_ptr<Commons::Logging::IDebugLogger> logger);

    // The Director is the located one; InvalidOperationException while there is none.
    std::unique_ptr<StartScreenButtonController> Create(StartScreenButton* button,
                                                        std::shared_ptr<UI::UIInteractionLayer> interactionLayer,
                                                        std::shared_ptr<UI::UICoordinator> coordinator,
                                                        std::function<Runtime::Task<bool>()> offlineAccessBlock) const;

private:
    StartScreenButtonController::Services m_services;
    std::shared_ptr<Commons::ServerTime::IServerTime> m_serverTime;
};

}  // namespace Brask::Tezra::SeasonPass::StartScreen
