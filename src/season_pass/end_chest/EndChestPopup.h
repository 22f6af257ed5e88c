#pragma once
// The end chest popup's logic and its confirmation.
//
// - ConfirmationPopup: a small popup showing the chest's points; accepting runs the collect callback
//   (once) before the popup starts to close; declining or back only closes it. Showing lasts until
//   the popup has closed.
// - EndChestPopupPresenter: opens the chest popup with the input off until the points and contents
//   have counted up from what the popup showed last time; claims after the confirmation; upgrades
//   through the pass purchase popup. InitializeAsync returns true when the pass was bought here.
//   The claim flow runs on its own; whatever way it ends, the popup's buttons and back button come
//   back (OnClaimFlowEnd) and a failure is logged.
//
// A presenter serves one showing; every Launch builds a new view and presenter.
//
// Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rewards/core/IReward.h"
#include "runtime/Event.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"
#include "runtime/tasks/TaskCompletionSource.h"
#include "season_pass/core/SeasonalBlueprints.h"
#include "season_pass/screens/ClickHandlerList.h"

namespace Brask::Tezra::Frameworks::Localization {
class ILocale;
}
namespace Brask::Tezra::GameStates {
class IEventManager;
}
namespace Brask::Tezra::UI {
class IUIInteractionProvider;
class INotificationBadgeView;
class IPopupStack;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}
namespace Brask::Tezra::SeasonPass::Badges {
class INotificationBadgeStateResolver;
}
namespace Brask::Tezra::SeasonPass::Reporting {
class IEndChestPopupAnalytics;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassClaimableRewardsProvider;
}
namespace Brask::Tezra::SeasonPass::Screens {
class IPassPurchasePopupFactory;
class PassPurchasePresenter;
}

namespace Brask::Tezra::SeasonPass::EndChest {

class CollectedEndSeasonPointsProvider;
class EndChestRewardsClaimer;
using Screens::ClickHandlerList;

namespace ConfirmationPopup {

class IConfirmationView {
public:
    virtual ~IConfirmationView() = default;
    virtual ClickHandlerList& CloseButtonClicked() = 0;
    virtual ClickHandlerList& CollectButtonClicked() = 0;
    virtual void SetSeasonPoints(const std::string& text) = 0;
    // Binds the buttons to the handlers present now, opens the popup and completes once it has closed.
    virtual Runtime::Task<void> ShowAsync() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
};

class ConfirmationPresenter {
public:
    // ArgumentNullException naming a missing view or locale.
    ConfirmationPresenter(std::shared_ptr<IConfirmationView> view,
                          std::shared_ptr<Frameworks::Localization::ILocale> locale);
    ~ConfirmationPresenter();
    ConfirmationPresenter(const ConfirmationPresenter&) = delete;
    ConfirmationPresenter& operator=(const ConfirmationPresenter&) = delete;

    Runtime::Task<void> ShowAsync(int32_t seasonPoints, std::function<void()> onCollectCallback);
    void Dispose();

private:
    Runtime::Task<void> OnCollectButtonClicked();
    Runtime::Task<void> OnCloseButtonClicked();

    std::shared_ptr<IConfirmationView> m_view;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
    std::function<void()> m_onCollectCallback;
    int32_t m_closeHandler = 0;
    int32_t m_collectHandler = 0;
};

class ConfirmationPresenterFactory {
public:
    // ArgumentNullException naming a missing service.
    ConfirmationPresenterFactory(std::shared_ptr<UI::IPopupStack> popupStack,
                                 std::shared_ptr<Frameworks::Localization::ILocale> locale);
    virtual ~ConfirmationPresenterFactory() = default;
    // InvalidOperationException when the popup stack makes no view.
    virtual std::unique_ptr<ConfirmationPresenter> Create();

protected:
    ConfirmationPresenterFactory() = default;

private:
    std::shared_ptr<UI::IPopupStack> m_popupStack;
    std::shared_ptr<Frameworks::Localization::ILocale> m_locale;
};

class ConfirmationPopupLauncher {
public:
    // ArgumentNullException without a factory.
    explicit ConfirmationPopupLauncher(std::shared_ptr<ConfirmationPresenterFactory> factory);
    // Completes once the confirmation has closed.
    Runtime::Task<void> LaunchAsync(int32_t seasonPoints, std::function<void()> onCollectCallback);

private:
    std::shared_ptr<ConfirmationPresenterFactory> m_endChestPopupFactory;
};

}  // namespace ConfirmationPopup

// The end chest's contents: the free track's first, the premium track's second.
using EndChestRewards =
    std::pair<std::vector<::Brask::Tezra::Rewards::RewardPtr>, std::vector<::Brask::Tezra::Rewards::RewardPtr>>;

class IEndChestPopupView {
public:
    virtual ~IEndChestPopupView() = default;
    virtual ClickHandlerList& CloseButtonClicked() = 0;
    virtual ClickHandlerList& ClaimButtonClicked() = 0;
    virtual ClickHandlerList& UpgradeButtonClicked() = 0;
    virtual std::function<void()>& OnClaimFlowEnd() = 0;
    // Binds the buttons to the handlers present now.
    virtual void Initialize(std::shared_ptr<Frameworks::Localization::ILocale> locale,
                            std::shared_ptr<GameStates::IEventManager> eventManager) = 0;
    virtual Runtime::Task<void> ShowAsync(bool isUpdatedScoreAvailable) = 0;
    virtual void UpdateRewardsContent(const EndChestRewards& rewards, bool isFeatureUnlocked, bool isPremiumPurchased,
                                      bool canClaim) = 0;
    virtual void UpdateScore(int32_t score) = 0;
    virtual Runtime::Task<void> PlayCenterChestOpenAnimationAsync() = 0;
    virtual void PlayCenterChestDisabledAnimation() = 0;
    virtual Runtime::Task<void> PlayCenterChestGachaClosedAnimationAsync() = 0;
    virtual Runtime::Task<void> StartLabelsAnimationAsync(const EndChestRewards& rewards, int32_t cachedScore,
                                                          int32_t latestScore, bool isPremiumPurchased) = 0;
    virtual void SetRewardAmountsToZeroForTween() = 0;
    virtual Runtime::Task<void> BackAfterTweenAsync() = 0;
    // None when the popup has no badge.
    virtual UI::INotificationBadgeView* NotificationBadgeView() = 0;
    // Cancelled once the view's object is destroyed.
    virtual Runtime::CancellationToken GetViewCancellationToken() = 0;
};

class EndChestPopupPresenter : public std::enable_shared_from_this<EndChestPopupPresenter> {
public:
    static constexpr double DELAY_BETWEEN_SCORE_REWARDS_AMOUNT_UPDATE = 0.35;
    static constexpr const char* UPGRADE_ENTRY_POINT = "season_pass_end_chest";

    struct Services {
        std::shared_ptr<IEndChestPopupView> View;
        Blueprints::SeasonPtr Season;
        std::shared_ptr<ConfirmationPopup::ConfirmationPopupLauncher> Confirmation;
        std::shared_ptr<Badges::INotificationBadgeStateResolver> BadgeResolver;
        std::shared_ptr<CollectedEndSeasonPointsProvider> Points;
        std::shared_ptr<EndChestRewardsClaimer> Claimer;
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> ClaimableRewards;
        std::shared_ptr<Screens::IPassPurchasePopupFactory> PassPurchase;
        std::shared_ptr<Reporting::IEndChestPopupAnalytics> Analytics;
        std::shared_ptr<Players::PlayerSeasonPassCacheController> Cache;
        std::shared_ptr<Frameworks::Localization::ILocale> Locale;
        std::shared_ptr<UI::IUIInteractionProvider> Interaction;
        std::shared_ptr<GameStates::IEventManager> EventManager;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
    };

    // ArgumentNullException naming the first missing service (the event manager and the logger may
    // be absent).
    explicit EndChestPopupPresenter(Services services);
    virtual ~EndChestPopupPresenter();

    Runtime::Task<bool> InitializeAsync(bool isFeatureUnlocked);
    Runtime::Task<void> RefreshAsync();
    bool IsUpdatedScoreAvailable() const noexcept { return m_seasonPointsCached < m_seasonPointsLatest; }
    EndChestRewards GetEndChestRewardsAsIRewards(int32_t seasonPoints) const;
    void SetNotificationVisibility();
    void RegisterClickCallbacks();
    void Dispose();

    // The claim flow started by the confirmation; its buttons come back on every path.
    Runtime::Task<void> ClaimEndChestAsync();

    int32_t SeasonPointsLatest() const noexcept { return m_seasonPointsLatest; }
    int32_t SeasonPointsCached() const noexcept { return m_seasonPointsCached; }

private:
    Runtime::Task<void> OnCloseButtonClicked();
    Runtime::Task<void> OnClaimButtonClicked();
    Runtime::Task<void> OnUpgradeButtonClicked();
    Runtime::Task<void> OnUpgradePurchaseSuccess();
    Runtime::Task<void> CloseAsync();
    Runtime::Task<void> RunClaimFlow();
    void StartClaimFlow();

    Services m_services;
    Runtime::TaskCompletionSource<bool> m_closed;
    int32_t m_seasonPointsLatest = 0;
    int32_t m_seasonPointsCached = 0;
    bool m_hasPassPurchased = false;
    bool m_isFeatureUnlocked = false;
    bool m_registered = false;
    int32_t m_closeHandler = 0;
    int32_t m_claimHandler = 0;
    int32_t m_upgradeHandler = 0;
    std::shared_ptr<Screens::PassPurchasePresenter> m_purchase;
    Runtime::Connection m_purchaseSuccess;
};

class EndChestPopupFactory {
public:
    // Every presenter service but the view, and the maker of the view (from the popup stack).
    EndChestPopupFactory(EndChestPopupPresenter::Services services,
                         std::function<std::shared_ptr<IEndChestPopupView>()> makeView);
    virtual ~EndChestPopupFactory() = default;
    // InvalidOperationException when no view is made.
    virtual std::shared_ptr<EndChestPopupPresenter> Create();

private:
    EndChestPopupPresenter::Services m_services;
    std::function<std::shared_ptr<IEndChestPopupView>()> m_makeView;
};

class EndChestPopupLauncher {
public:
    explicit EndChestPopupLauncher(std::shared_ptr<EndChestPopupFactory> factory);
    // True when the premium pass was bought from the popup.
    Runtime::Task<bool> Launch(bool isFeaturedUnlocked);

private:
    std::shared_ptr<EndChestPopupFactory> m_factory;
};

}  // namespace Brask::Tezra::SeasonPass::EndChest
