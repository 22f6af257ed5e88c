#pragma once
// Builds the tower-climb event screen for one opening: the event view on the full-screen popup
// stack (initialised, not shown) and the presenter over it with all its collaborators. Every
// opening gets its own progression controller, bird-state provider, analytics logger, level
// opener and providers over the one event data object the live events hand out per event; the
// reward multiplier and the badge state controller are the session's.
//
// It serves the start screen's button, the go-to and the deep link (CreatePopup, then the start
// screen launcher) and the end of a floor's run (CreateResultScreen).
//
// Main thread only.

#include <functional>
#include <memory>

#include "costumes/ports/events/PowerGrindLaunch.h"
#include "costumes/ports/events/PowerGrindViewContext.h"
#include "events/content/power_grind/PowerGrindRunGlue.h"
#include "events/tower_climb/runs/PowerGrindLevelOpener.h"
#include "events/tower_climb/screen/PowerGrindEventPresenter.h"
#include "server/model/events/Event.h"
#include "server/model/events/PowerGrindEventConfiguration.h"

namespace Brask::Frameworks::Assets {
class IAssetLoader;
}
namespace Brask::Tezra::Commons::ServerTime {
class IServerTime;
}
namespace Brask::Tezra::Commons::Repositories {
template <class T>
class IRepository;
}
namespace Brask::Tezra::Events {
class EventController;
class IRunningRuleBreakingEvents;
}  // namespace Brask::Tezra::Events
namespace Brask::Tezra::Player {
class IPlayerUnlockedBirds;
}
namespace Brask::Tezra::Rewards {
class IRewardMerger;
}
namespace Brask::Tezra::Analytics {
class IAnalyticsContextService;
}
namespace Brask::Tezra::Run {
class IBossStateController;
}
namespace Brask::Tezra::Flock {
class IFlockPowerCalculatorFactory;
}
namespace Brask::Tezra::BuildYourDeck {
class IBuildYourDeckPopupLauncherFactory;
}
namespace Brask::Tezra::UI {
class IPopupStack;
}
namespace Brask::Tezra::PowerGrind {
class PowerGrindRewardMultiplier;
}
namespace Brask::Tezra::PowerGrind::Analytics {
class PowerGrindAnalyticsLoggerFactory;
}

namespace Brask::Tezra::Events::PowerGrind::UI {

class PowerGrindEventView;

class PowerGrindPopupFactory final : public ::Brask::Tezra::PowerGrind::IPowerGrindPopupFactory,
                                     public ::Brask::Tezra::PowerGrind::IPowerGrindRunResultScreenFactory {
public:
    using PowerGrindEvent = GameServer::Common::Models::Events::TypedEvent<
        GameServer::Common::Models::Events::PowerGrindEventConfiguration>;

    // Members left empty come from the service locator at each Create (the popup stack: one over
    // the UI core's full-screen stack; the tutorial flags: the director; the deck launchers: the
    // build-your-deck factory over those flags; the run exit handler: a new one of the run glue;
    // the audio: a new adapter over the audio manager; the level opener: one over the service
    // locator's run preparation and run entry point).
    struct Services {
        std::shared_ptr<Tezra::UI::IPopupStack> PopupStack;
        std::shared_ptr<Commons::ServerTime::IServerTime> ServerTime;
        std::shared_ptr<EventController> Events;
        std::shared_ptr<Player::IPlayerUnlockedBirds> UnlockedBirds;
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindRewardMultiplier> RewardMultiplier;
        std::shared_ptr<Rewards::Mapping::RewardMapper> RewardMapper;
        std::shared_ptr<::Brask::Tezra::Analytics::IAnalyticsContextService> AnalyticsContextService;
        std::shared_ptr<Rewards::IRewardMerger> RewardMerger;
        std::shared_ptr<Run::IBossStateController> BossStateController;
        std::shared_ptr<Flock::IFlockPowerCalculatorFactory> FlockPowerCalculators;
        std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> Localization;
        std::shared_ptr<Commons::Repositories::IRepository<bool>> TutorialFlags;
        std::shared_ptr<Commons::Tick::ITimerService> TimerService;
        std::shared_ptr<IRunningRuleBreakingEvents> RuleBreakingEvents;
        std::shared_ptr<::Brask::Frameworks::Assets::IAssetLoader> AssetLoader;
        std::shared_ptr<BuildYourDeck::IBuildYourDeckPopupLauncherFactory> DeckPopupLaunchers;
        std::shared_ptr<::Brask::Tezra::PowerGrind::PowerGrindNotificationBadgeStateController> BadgeStateController;
        std::shared_ptr<Rewards::IRewardSystem> RewardSystem;
        std::shared_ptr<Tezra::UI::IUICore> UICore;
        std::function<std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindRunExitHandler>()> CreateRunExitHandler;
        std::function<std::shared_ptr<IPowerGrindAudioAdapter>()> CreateAudioAdapter;
        // The logger from the opening's logger factory; none: the factory's Create.
        std::function<std::shared_ptr<::Brask::Tezra::PowerGrind::Analytics::IPowerGrindAnalyticsLogger>(
            const ::Brask::Tezra::PowerGrind::Analytics::PowerGrindAnalyticsLoggerFactory& factory)>
            CreateAnalyticsLogger;
        // The level opener, given the opening's controller, mapper, analytics context service,
        // merger, logger and boss states; it adds how a run is prepared and started.
        std::function<std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindLevelOpener>(
            ::Brask::Tezra::PowerGrind::PowerGrindLevelOpener::Services)>
            CreateLevelOpener;
    };

    explicit PowerGrindPopupFactory(Services services = {});

    // The screen, initialised and not shown. InvalidOperationException naming what is missing
    // (checked before the view is made) or when the view cannot be made; the presenter's own
    // errors (the view is destroyed then). A refused opening leaves no hidden popup.
    std::shared_ptr<PowerGrindEventPresenter> Create(::Brask::Tezra::PowerGrind::PowerGrindViewContext viewContext,
                                                     std::shared_ptr<const PowerGrindEvent> event);
    // What Create hands the presenter over a view made already, without the presenter.
    PowerGrindEventPresenter::Services CreatePresenterServices(
        PowerGrindEventView& view, ::Brask::Tezra::PowerGrind::PowerGrindViewContext viewContext,
        std::shared_ptr<const PowerGrindEvent> event);

    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindPopupPresenter> CreatePopup(
        ::Brask::Tezra::PowerGrind::PowerGrindViewContext context,
        std::shared_ptr<const PowerGrindEvent> event) override;
    std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindRunResultScreen> CreateResultScreen(
        ::Brask::Tezra::PowerGrind::PowerGrindViewContext context,
        std::shared_ptr<const PowerGrindEvent> event) override;

    // The services with every empty member filled from the service locator (or its default).
    Services Resolved() const;

private:
    Services m_services;
};

}  // namespace Brask::Tezra::Events::PowerGrind::UI
