/*
 * Assembles the tower-climb screen: it gathers the services, creates the view, builds the objects
 * around one progression controller and returns an initialised presenter that has not been shown.
 * Resolved fills the gaps in the given services from the service locator or with defaults, and a
 * check then names a missing one. Create does this before it makes the view, and
 * CreatePresenterServices wires the rest. The popup and the result screen are both made through
 * Create.
 */
#include "events/tower_climb/PowerGrindPopupFactory.h"

#include <string>
#include <utility>

#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/commons/tick/ITimerService.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "commons/assets/IAssetLoader.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "events/content/gameplay/GameplayEventHubWiring.h"
#include "events/content/power_grind/PowerGrindRun.h"
#include "events/core/analytics/PowerGrindAnalyticsLogger.h"
#include "events/core/controller/EventController.h"
#include "events/core/controller/EventDataComponents.h"
#include "events/tower_climb/progression/PowerGrindProgressionController.h"
#include "events/tower_climb/progression/PowerGrindRewardMultiplier.h"
#include "events/tower_climb/rewards/RewardsProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingProvider.h"
#include "events/tower_climb/rule_breaking/PowerGrindRuleBreakingVisualModifier.h"
#include "events/tower_climb/screen/IPowerGrindAudioAdapter.h"
#include "events/tower_climb/states/PowerGrindEventBirdStateProvider.h"
#include "events/tower_climb/ui/ftue/PowerGrindFtue.h"
#include "events/tower_climb/views/PowerGrindEventView.h"
#include "events/tower_climb/views/PowerGrindWidgetFactory.h"
#include "events/tower_climb/views/popups/CashOutConfirmationPopup.h"
#include "events/tower_climb/views/popups/PowerGrindBossEncounterPopup.h"
#include "events/tower_climb/views/popups/PowerGrindMoreInfoButtonHandler.h"
#include "game/birds/BossStates.h"
#include "game/deck/buildyourdeck/DeckPopups.h"
#include "game/orchestration/directors/Director.h"
#include "game/ports/events/RuleBreakingEventQueries.h"
#include "game/run/entry/RunEntryPoint.h"
#include "player/controller/PlayerBirdQueries.h"
#include "rewards/conversion/RewardConversion.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/mapping/RewardMapper.h"
#include "runtime/Exception.h"
#include "ui/components/TimeLabels.h"
#include "ui/core/IUICore.h"
#include "ui/core/PopupStackAdapter.h"

namespace Brask::Tezra::Events::PowerGrind::UI {

namespace {

namespace Climb = ::Brask::Tezra::PowerGrind;

// A service that was given wins over the locator's. The pointer can still be null afterwards,
// which is left to the check for missing services.
template <class T>
void FromLocator(std::shared_ptr<T>& service) {
    if (!service) service = ::ServiceLocator<T>::Service();
}

// The rule-breaking provider reads the running events through a plain pointer; this keeps them
// alive as long as the provider.
struct PowerGrindPopupFactoryRuleBreaking {
    PowerGrindPopupFactoryRuleBreaking(std::shared_ptr<IRunningRuleBreakingEvents> runningEvents,
                                       const Runtime::Guid& eventId)
        : events(std::move(runningEvents)), provider(eventId, events.get()) {}
    // Has to stay declared before the provider. Members are initialised in the order of
    // declaration and the provider takes its pointer from this one; on destruction the provider
    // goes first.
    std::shared_ptr<IRunningRuleBreakingEvents> events;
    Climb::PowerGrindRuleBreakingProvider provider;
};

// The level opener over the service locator's run preparation, the run entry point and the
// session's UI core and asset loader.
std::shared_ptr<Climb::IPowerGrindLevelOpener> CreateDefaultLevelOpener(
    Climb::PowerGrindLevelOpener::Services services) {
    // Needed at once, because the three run services below are copied out of it. Without it the
    // opening is refused here and not when the player starts a floor.
    auto runs = ::ServiceLocator<Content::Gameplay::GameplayEventHubRunServices>::Service();
    if (!runs) throw Runtime::InvalidOperationException("The tower climb's runs cannot be prepared here.");
    services.Preparation = runs->Run.Preparation;
    services.SagaLevels = runs->Run.SagaLevels;
    services.RunModifications = runs->Run.RunModifications;
    services.AssetLoader = ::ServiceLocator<::Brask::Frameworks::Assets::IAssetLoader>::Service();
    services.UICore = ::ServiceLocator<Tezra::UI::IUICore>::Service();
    services.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        // Looked up when a run starts and not when the opener is made. The screen can therefore
        // open without an entry point, and its absence shows only at the start of a run.
        auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlayEventRun(std::move(run));
    };
    return std::make_shared<Climb::PowerGrindLevelOpener>(std::move(services));
}

}  // namespace

PowerGrindPopupFactory::PowerGrindPopupFactory(Services services) : m_services(std::move(services)) {}

// Works on a copy, so m_services keeps only what was given and each call on this factory asks the
// locator again for the rest.
PowerGrindPopupFactory::Services PowerGrindPopupFactory::Resolved() const {
    Services s = m_services;
    // Has its own default and is not looked up in the locator.
    if (!s.PopupStack) s.PopupStack = std::make_shared<Tezra::UI::LazyPopupStackAdapter>();
    FromLocator(s.ServerTime);
    FromLocator(s.Events);
    FromLocator(s.UnlockedBirds);
    FromLocator(s.RewardMultiplier);
    FromLocator(s.RewardMapper);
    FromLocator(s.AnalyticsContextService);
    FromLocator(s.RewardMerger);
    FromLocator(s.BossStateController);
    FromLocator(s.FlockPowerCalculators);
    FromLocator(s.Localization);
    // Written out because FromLocator looks a service up under the field's own type, while the
    // flags are found under Director.
    if (!s.TutorialFlags) s.TutorialFlags = ::ServiceLocator<GameStates::Director>::Service();
    FromLocator(s.TimerService);
    FromLocator(s.RuleBreakingEvents);
    FromLocator(s.AssetLoader);
    FromLocator(s.DeckPopupLaunchers);
    // Comes after the tutorial flags on purpose, since the fallback launcher factory is built with
    // them.
    if (!s.DeckPopupLaunchers)
        s.DeckPopupLaunchers = std::make_shared<BuildYourDeck::BuildYourDeckPopupLauncherFactory>(s.TutorialFlags);
    FromLocator(s.BadgeStateController);
    FromLocator(s.RewardSystem);
    FromLocator(s.UICore);
    // This and the fields below hold functions and not objects, so each opening gets a run exit
    // handler, audio adapter, level opener and logger of its own. Tests or other callers can
    // replace them one by one.
    if (!s.CreateRunExitHandler)
        s.CreateRunExitHandler = [] { return std::make_shared<Climb::PowerGrindRunExitHandler>(); };
    if (!s.CreateAudioAdapter) s.CreateAudioAdapter = [] { return std::make_shared<PowerGrindAudioAdapter>(); };
    if (!s.CreateLevelOpener) s.CreateLevelOpener = &CreateDefaultLevelOpener;
    if (!s.CreateAnalyticsLogger) {
        // The logger's inputs exist only once an opening is being built, so they arrive packed in
        // a factory and the default simply asks it for the logger.
        s.CreateAnalyticsLogger = [](const Climb::Analytics::PowerGrindAnalyticsLoggerFactory& factory) {
            return factory.Create();
        };
    }
    return s;
}

namespace {

// The first service the screen cannot open without, or null.
const char* PowerGrindPopupFactoryMissing(const PowerGrindPopupFactory::Services& s) {
    // The order decides which name is reported when several are absent: without the event
    // controller and the UI core, the message names eventController. Fields that Resolved fills
    // with a default are not listed. RuleBreakingEvents is not listed either, so its absence does
    // not refuse the opening. A new required service needs a line here, or its absence shows only
    // where it is first used.
    return !s.ServerTime                ? "serverTime"
           : !s.Events                  ? "eventController"
           : !s.UnlockedBirds           ? "playerUnlockedBirds"
           : !s.RewardMultiplier        ? "rewardMultiplier"
           : !s.RewardMapper            ? "rewardMapper"
           : !s.AnalyticsContextService ? "analyticsContextService"
           : !s.RewardMerger            ? "rewardMerger"
           : !s.BossStateController     ? "bossStateController"
           : !s.FlockPowerCalculators   ? "flockPowerCalculatorFactory"
           : !s.Localization            ? "localizationAdapter"
           : !s.TutorialFlags           ? "tutorialFlags"
           : !s.TimerService            ? "timerService"
           : !s.AssetLoader             ? "assetLoader"
           : !s.BadgeStateController    ? "badgeStateController"
           : !s.RewardSystem            ? "rewardSystem"
           : !s.UICore                  ? "uiCore"
                                        : nullptr;
}

}  // namespace

// Returns a presenter that is ready to be shown, or throws; it does not return null to report a
// failure. The view is created only after the event and the services have passed their checks.
std::shared_ptr<PowerGrindEventPresenter> PowerGrindPopupFactory::Create(
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext viewContext, std::shared_ptr<const PowerGrindEvent> event) {
    // The event is tested first, so Configuration is not called on a null pointer.
    if (!event || !event->Configuration()) throw Runtime::ArgumentNullException("event");
    const Services services = Resolved();
    // Checked before the view exists, so this refusal has nothing to clean up.
    if (const char* missing = PowerGrindPopupFactoryMissing(services))
        throw Runtime::InvalidOperationException(std::string("The tower-climb screen needs its ") + missing + ".");
    PowerGrindEventView* view = services.PopupStack->CreateAndInit<PowerGrindEventView>();
    if (view == nullptr) throw Runtime::InvalidOperationException("The tower-climb screen cannot be created.");
    // A second factory that holds the resolved services. CreatePresenterServices resolves again,
    // but finds these fields filled and so works with the very objects that were checked above,
    // including the defaults made there.
    PowerGrindPopupFactory resolved(services);
    try {
        std::shared_ptr<PowerGrindEventPresenter> presenter =
            PowerGrindEventPresenter::Create(resolved.CreatePresenterServices(*view, std::move(viewContext), event));
        // Inside the try block as well, so a failure during initialisation also destroys the view.
        presenter->Initialize();
        return presenter;
    } catch (...) {
        // No hidden screen stays behind a refused opening.
        Engine::Object::Destroy(view->GameObject());
        // Passes on the original exception with its type unchanged.
        throw;
    }
}

// Builds the presenter's parts from the bottom up, each after the ones it takes. It repeats the
// checks of Create and so does not depend on being called from there.
PowerGrindEventPresenter::Services PowerGrindPopupFactory::CreatePresenterServices(
    PowerGrindEventView& view, ::Brask::Tezra::PowerGrind::PowerGrindViewContext viewContext,
    std::shared_ptr<const PowerGrindEvent> event) {
    if (!event || !event->Configuration()) throw Runtime::ArgumentNullException("event");
    const Services s = Resolved();
    if (const char* missing = PowerGrindPopupFactoryMissing(s))
        throw Runtime::InvalidOperationException(std::string("The tower-climb screen needs its ") + missing + ".");

    // The one data object of the event, and this opening's own controller and providers over it.
    std::shared_ptr<PowerGrindEventData> data = s.Events->GetEventDataComponent<PowerGrindEventData>(*event);
    // This one controller goes to the bird states, logger, level opener, floor rewards, widgets,
    // cash-out popup and presenter. They must share it to see the same progression; a second
    // controller for one of them would break that.
    auto controller =
        std::make_shared<Climb::PowerGrindProgressionController>(event, data, s.ServerTime, s.RewardMultiplier);
    auto birdStates =
        std::make_shared<Climb::PowerGrindEventBirdStateProvider>(controller, s.UnlockedBirds, s.ServerTime);
    auto rewardsProvider = std::make_shared<Climb::RewardsProvider>(s.RewardMultiplier);
    // Made before the level opener, because the opener and the presenter both get this same
    // logger.
    std::shared_ptr<Climb::Analytics::IPowerGrindAnalyticsLogger> logger =
        s.CreateAnalyticsLogger(Climb::Analytics::PowerGrindAnalyticsLoggerFactory(
            birdStates, controller, s.RewardMapper, event, rewardsProvider));

    // Holds only what this opening owns or has resolved. The default level opener adds the run
    // preparation, asset loader, UI core and run start to it, so a replacement for
    // CreateLevelOpener has to supply those itself if it needs them.
    Climb::PowerGrindLevelOpener::Services opening;
    opening.ProgressionController = controller;
    opening.RewardMapper = s.RewardMapper;
    opening.AnalyticsContextService = s.AnalyticsContextService;
    opening.RewardMerger = s.RewardMerger;
    opening.AnalyticsLogger = logger;
    opening.BossStateController = s.BossStateController;
    std::shared_ptr<Climb::IPowerGrindLevelOpener> levelOpener = s.CreateLevelOpener(std::move(opening));

    std::shared_ptr<Flock::ITotalFlockPowerCalculator> flockPower =
        s.FlockPowerCalculators->CreateTotalFlockPowerCalculator();
    auto timeLabels = std::make_shared<Tezra::UI::Components::TimeLabelPresenterFactory>(s.ServerTime, s.Localization);

    // Collects the objects of the view that the tutorial refers to, before the intro step takes
    // the container over.
    Climb::UI::FTUE::PowerGrindFtueViewContainer tutorialView;
    tutorialView.FTUEStash = Engine::Ref<Engine::GameObject>(view.FtueStash());
    tutorialView.BuildYourDeckButtonTransform = Engine::Ref<Engine::Transform>(view.BuildYourDeckButtonTransform());
    // The view may have no arrow or no arrow parent. The matching reference then keeps its
    // default, and the rest of the tutorial is still set up.
    if (auto* arrow = view.LeftChapterArrow())
        tutorialView.ChangeBirdButton = Engine::Ref<Engine::GameObject>(arrow->GameObject());
    if (auto* arrows = view.ChapterArrowsParent())
        tutorialView.ChangeBirdButtonsParent = Engine::Ref<Engine::Transform>(arrows->Transform());
    auto intro = std::make_shared<Climb::UI::FTUE::PowerGrindIntroStep>(std::move(tutorialView));
    auto tutorial = std::make_shared<Climb::UI::FTUE::PowerGrindFtueLauncher>(intro, s.TutorialFlags);

    // Shared by the stash and the level list, so both take a floor's rewards from the same source.
    auto floorRewards =
        std::make_shared<Climb::PowerGrindFloorRewardsProvider>(controller, s.RewardMultiplier, s.RewardMapper);
    auto widgets = std::make_shared<PowerGrindWidgetFactory>(
        PowerGrindStashWidgetFactory(view, controller, floorRewards, s.RewardMapper),
        PowerGrindLevelListWidgetFactory(view, controller, floorRewards));

    auto ruleBreakingHolder = std::make_shared<PowerGrindPopupFactoryRuleBreaking>(s.RuleBreakingEvents, event->Id());
    // Points at the provider inside the holder but shares ownership of the whole holder. As long
    // as a copy of this pointer exists, the running events that the provider reads through its
    // plain pointer stay alive, even after the local holder is gone.
    std::shared_ptr<Climb::PowerGrindRuleBreakingProvider> ruleBreaking(ruleBreakingHolder,
                                                                        &ruleBreakingHolder->provider);
    // One modifier for the deck popups and the screen, so both get it with the same rule-breaking
    // provider.
    auto cardModifier = std::make_shared<Climb::PowerGrindRuleBreakingVisualModifier>(s.AssetLoader, ruleBreaking);
    std::shared_ptr<BuildYourDeck::IDeckPopupLauncher> deckLauncher =
        s.DeckPopupLaunchers ? s.DeckPopupLaunchers->Create(cardModifier) : nullptr;

    auto birdPower = std::make_shared<Climb::UI::FTUE::PowerGrindBirdPowerFtue>(s.TutorialFlags);

    // From here on the parts are only handed over. Locals are moved where this is their last use
    // and copied where they are needed again, as the controller is for the cash-out popup.
    PowerGrindEventPresenter::Services services;
    services.View = Engine::Ref<IPowerGrindView>(static_cast<IPowerGrindView*>(&view));
    services.Context = std::move(viewContext);
    // Moved only now, because the controller, the logger and the rule-breaking holder above still
    // needed it; moving it earlier would have left them a null event.
    services.Event = std::move(event);
    services.LevelOpener = std::move(levelOpener);
    // Called once per opening, so the handler is not shared with another screen unless a replaced
    // function returns a shared one.
    services.RunExitHandler = s.CreateRunExitHandler();
    services.ProgressionController = controller;
    services.RewardSystem = s.RewardSystem;
    services.CashOutConfirmationPopupFactory = std::make_shared<Climb::UI::CashOutConfirmationPopupFactory>(controller);
    services.InfoButtonHandler = std::make_shared<Climb::UI::PowerGrindMoreInfoButtonHandler>();
    services.RewardMapper = s.RewardMapper;
    services.BossEncounterFactory = std::make_shared<Climb::UI::PowerGrindBossEncounterFactory>(
        std::make_shared<Tezra::UI::LazyPopupStackAdapter>());
    services.BirdStateProvider = birdStates;
    services.FlockPowerCalculator = std::move(flockPower);
    services.TimeLabelPresenterFactory = std::move(timeLabels);
    services.LocalizationAdapter = s.Localization;
    services.AnalyticsLogger = logger;
    services.UICore = s.UICore;
    services.AudioAdapter = s.CreateAudioAdapter();
    services.TimerService = s.TimerService;
    services.WidgetFactory = std::move(widgets);
    services.RewardsProvider = std::move(rewardsProvider);
    services.DeckPopupLauncher = std::move(deckLauncher);
    // The deck launcher was created with its own copy of this pointer, so moving it here takes
    // nothing away from the popups.
    services.RuleBreakingVisualModifier = std::move(cardModifier);
    services.FtueLauncher = std::move(tutorial);
    services.BirdPowerFtue = std::move(birdPower);
    services.RuleBreakingProvider = std::move(ruleBreaking);
    services.NotificationBadgeStateController = s.BadgeStateController;
    return services;
}

// The presenter is returned as the interface that the launchers accept.
// PowerGrindEventStartScreenLaunchers casts it back to the screen's class, which works because
// Create made it.
std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindPopupPresenter> PowerGrindPopupFactory::CreatePopup(
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext context, std::shared_ptr<const PowerGrindEvent> event) {
    return Create(std::move(context), std::move(event));
}

// Makes a new view and presenter too, like CreatePopup, and differs only in the interface the
// caller gets. What the screen is opened for can be told only by the context passed in.
std::shared_ptr<::Brask::Tezra::PowerGrind::IPowerGrindRunResultScreen> PowerGrindPopupFactory::CreateResultScreen(
    ::Brask::Tezra::PowerGrind::PowerGrindViewContext context, std::shared_ptr<const PowerGrindEvent> event) {
    return Create(std::move(context), std::move(event));
}

}  // namespace Brask::Tezra::Events::PowerGrind::UI
