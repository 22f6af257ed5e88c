#pragma once
// Makes the season-pass main screen over the MainScreenView of the loaded "SeasonPass" scene: the
// rewards tab over the season-pass services, the quest tab through its factory, the reminder shown
// at the season's end, and the way back to the start screen. The view holds the presenter.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>

#include "season_pass/game_state/SeasonPassGameState.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "season_pass/main_screen/RewardsTab.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::Payment {
class IAPDisable;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::UI::Components {
class TimeLabelPresenterFactory;
}
namespace Brask::Tezra::Backend::Vantor {
class IOfflineModeChecker;
}
namespace Brask::Tezra::SeasonPass::ApiGateway {
class IPlayerSeasonPassReader;
}
namespace Brask::Tezra::SeasonPass::Players {
class PlayerSeasonPassCacheController;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassTierController;
class SeasonPassClaimableRewardsProvider;
}  // namespace Brask::Tezra::SeasonPass::Tiers
namespace Brask::Tezra::SeasonPass::Rewards {
class SeasonPassRewardsClaimer;
}
namespace Brask::Tezra::SeasonPass::EndChest {
class EndChestStateProvider;
class CollectedEndSeasonPointsProvider;
class EndChestPopupLauncher;
}  // namespace Brask::Tezra::SeasonPass::EndChest
namespace Brask::Tezra::SeasonPass::Screens {
class QuestTabPresenterFactory;
class IPassPurchasePopupFactory;
}  // namespace Brask::Tezra::SeasonPass::Screens

namespace Brask::Tezra::SeasonPass::MainScreen {

// Builds the rewards tab's presenter over a view, for one season.
class RewardsTabPresenterFactory {
public:
    struct Services {
        std::shared_ptr<Players::PlayerSeasonPassCacheController> Cache;
        std::shared_ptr<Tiers::SeasonPassTierController> TierController;
        std::shared_ptr<Tiers::PlayerResources> PlayerResources;
        std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> ClaimableRewards;
        std::shared_ptr<Rewards::SeasonPassRewardsClaimer> RewardsClaimer;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<Payment::IAPDisable> IapDisable;
        std::shared_ptr<Commons::Logging::IDebugLogger> Logger;
        // The read of the server's claims before and after a tier claim.
        std::shared_ptr<ApiGateway::IPlayerSeasonPassReader> Reader;
        // May be empty: the game then counts as online.
        std::shared_ptr<Backend::Vantor::IOfflineModeChecker> OfflineMode;
        // Saves the player document locally; empty: through the located player data controller.
        std::function<void()> SaveDocument;
    };

    // ArgumentNullException naming the first missing service.
    explicit RewardsTabPresenterFactory(Services services);

    // The end chest launcher may be empty: the chest then opens nothing and the tab refreshes. The
    // tab's badge lights for claimable rewards and, when given, by the end chest's resolver.
    std::shared_ptr<RewardsTabPresenter> Create(
        std::shared_ptr<IRewardsTabView> view, Blueprints::SeasonPtr season,
        std::shared_ptr<Screens::IPassPurchasePopupFactory> purchases, std::shared_ptr<SeasonPassData> data,
        std::shared_ptr<EndChest::EndChestPopupLauncher> endChest,
        std::shared_ptr<Frameworks::Localization::ILocale> locale,
        std::shared_ptr<Badges::INotificationBadgeStateResolver> endChestBadge = nullptr) const;

private:
    Services m_services;
};

class MainScreenPresenterFactory final : public Screens::IMainScreenPresenterFactory {
public:
    // Takes the container's services now (one that cannot be made fails Create, not start-up); the service
    // locator's (the locale, the logger, the state machine, the event bus) are read at each Create.
    explicit MainScreenPresenterFactory(Runtime::DI::IObjectResolver& resolver);

    // InvalidOperationException when no current season runs, when the scene holds no main screen,
    // or when a service is missing.
    std::shared_ptr<Screens::IMainScreenPresenter> Create(bool forcedQuestTabLaunch) override;

private:
    struct Parts;
    static std::shared_ptr<EndChest::EndChestPopupLauncher> MakeEndChestLauncher(
        Parts& parts, const Blueprints::SeasonPtr& season,
        const std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SeasonPassData>>& data,
        const std::shared_ptr<Screens::IPassPurchasePopupFactory>& purchases,
        const std::shared_ptr<Frameworks::Localization::ILocale>& locale,
        const std::shared_ptr<Commons::Logging::IDebugLogger>& logger);
    std::shared_ptr<Parts> m_parts;
};

}  // namespace Brask::Tezra::SeasonPass::MainScreen
