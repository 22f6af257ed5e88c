#pragma once
// The two ways into the season pass without the start-screen button.
//
// ActionDailyReminder is a start-up action (id "Brask.Tezra.SeasonPass.Actions.ActionDailyReminder",
// at most once per its cadence, and besides while the previous season's grace period runs and its
// grace popup was not seen). Online, it shows the presenter ReminderPopupProvider makes: the pass
// purchase popup ("start_screen") when ReminderPopupController draws it, else the daily reminder.
//
// SeasonPassDeeplinkLauncher opens the season pass from the deep link "seasonPass"="launch" for
// players whose last unlocked saga level reaches SagaLevelCompletedForDeeplinkFlow.
//
// Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/ports/startscreen/StartupAction.h"
#include "player/sections/season_pass/config/SeasonPassConfiguration.h"
#include "ui/ports/shell/DeeplinkFeatureLauncher.h"

namespace Runtime::DI {
class IObjectResolver;
}
namespace Brask::Tezra::Commons::Stagebind {
class IRandom;
}
namespace Brask::Tezra::Commons::Persistence {
template <class T>
class IPersistentDataProvider;
}
namespace Brask::Tezra::Online {
class IConnectionChecker;
}
namespace Brask::Tezra::Player {
class IPlayerDocumentProvider;
}
namespace Brask::Tezra::SeasonPass {
class SeasonPassData;
}
namespace Brask::Tezra::SeasonPass::Configuration {
class ISeasonPassConfigurationProvider;
}
namespace Brask::Tezra::SeasonPass::Blueprints {
class SeasonalBlueprintProvider;
}
namespace Brask::Tezra::SeasonPass::Tiers {
class SeasonPassClaimableRewardsProvider;
}
namespace Brask::Tezra::SeasonPass::Grace {
class GracePeriodRewardsController;
}

namespace Brask::Tezra::SeasonPass::Screens {

class IDailyReminderPresenter;
class DailyReminderSeasonPassLauncher;

// Whether the start-up reminder offers the pass instead of the daily reminder.
class ReminderPopupController {
public:
    using Dependencies = std::tuple<std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider>,
                                    std::shared_ptr<Grace::GracePeriodRewardsController>>;
    ReminderPopupController(std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> claimableRewardsProvider,
                            std::shared_ptr<Grace::GracePeriodRewardsController> gracePeriodRewardsController);

    // Not for owners of the current pass, nor while an unseen grace popup is due, nor at a chance of
    // 0 or less; otherwise the draw decides. The draw is made last.
    bool ShouldInitializePassPurchase(const SeasonPassConfiguration& configuration,
                                      Commons::Stagebind::IRandom& random) const;
    // A uniform draw in 0..1 at most the chance.
    static bool RandomizeChance(const SeasonPassConfiguration& configuration, Commons::Stagebind::IRandom& random);

private:
    std::shared_ptr<Tiers::SeasonPassClaimableRewardsProvider> m_claimableRewardsProvider;
    std::shared_ptr<Grace::GracePeriodRewardsController> m_gracePeriodRewardsController;
};

class ReminderPopupProvider {
public:
    static constexpr const char* PASS_PURCHASE_ENTRYPOINT = "start_screen";

    using PresenterMaker = std::function<std::shared_ptr<IDailyReminderPresenter>()>;
    using PassPurchaseMaker = std::function<std::shared_ptr<IDailyReminderPresenter>(const std::string& entryPoint)>;

    struct Services {
        std::shared_ptr<ReminderPopupController> Controller;
        std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> Configuration;
        // The engine's shared random source when empty.
        std::shared_ptr<Commons::Stagebind::IRandom> Random;
        PresenterMaker CreateDailyReminder;
        PassPurchaseMaker CreatePassPurchase;
    };

    // ArgumentNullException naming the first missing service (the random source may be empty).
    explicit ReminderPopupProvider(Services services);

    std::shared_ptr<IDailyReminderPresenter> Create();

private:
    Services m_services;
};

class ActionDailyReminder final : public Tezra::StartScreen::StartupAction {
public:
    static constexpr const char* Id = "Brask.Tezra.SeasonPass.Actions.ActionDailyReminder";

    // Missing services make the action not apply (or, for the popups, show nothing).
    struct Services {
        std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> Configuration;
        std::shared_ptr<Blueprints::SeasonalBlueprintProvider> Seasons;
        std::shared_ptr<Commons::Persistence::IPersistentDataProvider<SeasonPassData>> PassData;
        std::shared_ptr<Online::IConnectionChecker> ConnectionChecker;
        std::shared_ptr<ReminderPopupProvider> PopupProvider;
    };

    explicit ActionDailyReminder(Services services);
    // The services from the container, then the service locator.
    static Services Resolve(Runtime::DI::IObjectResolver* resolver);

    bool ConditionPassed() override;
    bool ReadyToTrigger(Commons::Persistence::IPersistentDataProvider<Player::StartupData>& playerData,
                        Commons::ServerTime::IServerTime& time) override;
    // Ends when the popup's flow has ended; offline at once, showing nothing.
    Engine::Routine Execute(std::shared_ptr<Tezra::StartScreen::StartupActionContext> context) override;

private:
    Services m_services;
};

class SeasonPassDeeplinkLauncher final : public Tezra::StartScreen::IDeeplinkFeatureLauncher {
public:
    static constexpr const char* DEEPLINK_KEY = "seasonPass";
    static constexpr const char* DEEPLINK_VALUE = "launch";

    using LauncherMaker = std::function<std::shared_ptr<DailyReminderSeasonPassLauncher>()>;

    struct Services {
        // None: the last unlocked level reads 0.
        std::shared_ptr<Player::IPlayerDocumentProvider> Player;
        std::shared_ptr<Configuration::ISeasonPassConfigurationProvider> Configuration;
        // The reminder's launcher over the located advisor, connection checker, game states and
        // back-button handler when empty.
        LauncherMaker CreateLauncher;
    };

    // ArgumentNullException without a configuration.
    explicit SeasonPassDeeplinkLauncher(Services services);

    std::string DeeplinkKey() const override { return DEEPLINK_KEY; }
    std::string DeeplinkValue() const override { return DEEPLINK_VALUE; }
    bool CanLaunch() override;
    // Completes when the connection check has answered (and the state was requested).
    Runtime::Task<void> Launch() override;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::SeasonPass::Screens
