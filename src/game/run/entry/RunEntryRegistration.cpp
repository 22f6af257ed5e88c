/*
 * Wires the services that start a level run into the container. The factory lambdas do their
 * lookups when the container builds the object, not while it is being registered. Collaborators
 * fetched with Resolve are required, while those fetched with TryResolve may be missing and stay
 * null. The entry point's factory collects everything in one services record, moves that record
 * into the new entry point and also publishes the entry point in the service lookup. The popup
 * views are a singleton, so the popup runner factory and the entry point work with the same
 * instance.
 */
#include "game/run/entry/RunEntryRegistration.h"

#include "game/ports/saga/LevelCatalogue.h"

#include <memory>

#include "commons/system/ServiceLocator.h"
#include "game/deck/ports/saga/NewThingIntroPopup.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/orchestration/directors/Director.h"
#include "game/orchestration/events/EventManager.h"
#include "game/ports/analytics_hub/RunStateChangeAnalytics.h"
#include "game/ports/events/PickYourFlockEventQueries.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/ConsentConfiguration.h"
#include "backend/compliance/PlayerAgeAnalytics.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "backend/compliance/Tcf.h"
#include "backend/ports/social/FtueFunnel.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "game/run/entry/FirstRunConsents.h"
#include "game/run/entry/FlockPicker.h"
#include "player/controller/GameMasterDataSynchronizer.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/screens/in_run/InRunPopupRegistration.h"
#include "game/screens/in_run/SpellSelectPopup.h"
#include "game/run/RunSystemsStatus.h"
#include "player/controller/PlayerDataController.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"

namespace Brask::Tezra::GameStates {

namespace {

// Drops the success flag of TryResolve, so the returned pointer is the only sign of a missing
// service: callers test it for null or pass it on as an optional collaborator.
template <class T>
std::shared_ptr<T> RunEntryRegistrationOptional(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<T> service;
    resolver.TryResolve(service);
    return service;
}

// The first tutorial run's consent steps over the container's compliance services; none without a
// consent controller.
std::shared_ptr<IFirstRunConsents> CreateFirstRunConsents(Runtime::DI::IObjectResolver& resolver) {
    // Starts with every member empty; the lines below fill in what the container has, and a member
    // left null means that step has no service behind it.
    FirstRunConsentServices services;
    services.ConsentController = RunEntryRegistrationOptional<Backend::Compliance::IConsentController>(resolver);
    // The one service that the consent steps can't do without. Returning here leaves the entry
    // point's Consents null and skips the remaining lookups.
    if (!services.ConsentController) return nullptr;
    Analytics::AnalyticsServices analytics{RunEntryRegistrationOptional<Analytics::IAnalyticsLogger>(resolver),
                                           RunEntryRegistrationOptional<Analytics::IPlayerStateAnalytics>(resolver),
                                           RunEntryRegistrationOptional<Analytics::ISessionAnalytics>(resolver)};
    // The age-status sender is built from all three analytics services together. If one is
    // missing, PlayerAgeStatus stays null rather than wrapping an incomplete set.
    if (analytics.Logger && analytics.PlayerState && analytics.Session)
        services.PlayerAgeStatus = Backend::Compliance::PlayerAgeStatusAnalyticsFactory::Create(std::move(analytics));
    services.PlayerAgePopup = RunEntryRegistrationOptional<Backend::Compliance::IPlayerAgePopupLauncher>(resolver);
    services.Tcf = RunEntryRegistrationOptional<Backend::Compliance::ITcfService>(resolver);
    services.ConsentConfiguration = RunEntryRegistrationOptional<
        Commons::Configuration::IConfigurationDataProvider<Backend::Compliance::ConsentConfiguration>>(resolver);
    services.LaunchState = RunEntryRegistrationOptional<
        Commons::Configuration::IConfigurationDataProvider<Player::LaunchStateConfiguration>>(resolver);
    services.MasterDataSynchronizer = RunEntryRegistrationOptional<Player::IGameMasterDataSynchronizer>(resolver);
    return std::make_shared<FirstRunConsents>(std::move(services));
}

}  // namespace

// Works as a plain function as well as a container factory, so a replacement registration can call
// it and wrap the result. Missing collaborators are handed over as null pointers.
std::shared_ptr<IPreRunPopupViews> CreateRunEntryPreRunPopupViews(Runtime::DI::IObjectResolver& resolver) {
    std::shared_ptr<Director> director;
    resolver.TryResolve(director);
    std::shared_ptr<Saga::ISpellUnlocks> spellUnlocks;
    resolver.TryResolve(spellUnlocks);
    std::shared_ptr<Saga::INewThingIntroPresenterFactory> newThings;
    resolver.TryResolve(newThings);
    return std::make_shared<RunScreens::SpellSelectPreRunPopupViews>(std::move(director), std::move(spellUnlocks),
                                                                     std::move(newThings));
}

void RegisterRunEntryServices(Runtime::DI::IContainerBuilder& builder) {
    using Runtime::DI::IObjectResolver;
    using Runtime::DI::Lifetime;
    using RunConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<Run::RunConfiguration>;
    // Registered under its own type and its interfaces with one singleton lifetime, so readers of
    // either see the same status object.
    builder.Register<Run::RunSystemsStatus>(Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    RunScreens::RegisterInRunPopupServices(builder);
    // One set of popup views serves the standard popups and the first run's consent popups; a later
    // registration of the views replaces it.
    builder.Register<IPreRunPopupViews>(&CreateRunEntryPreRunPopupViews, Lifetime::Singleton);
    builder
        .Register<PreRunPopupRunnerFactory>(
            [](IObjectResolver& resolver) {
                // The configuration may be absent and is then passed on as null; the views on the
                // next lines must resolve, or the factory can't be built.
                std::shared_ptr<RunConfigurationProvider> runConfiguration;
                resolver.TryResolve(runConfiguration);
                return std::make_shared<PreRunPopupRunnerFactory>(resolver.Resolve<IPreRunPopupViews>(),
                                                                  runConfiguration);
            },
            Lifetime::Singleton)
        .AsSelf();
    builder
        .Register<RunEntryPoint>(
            [](IObjectResolver& resolver) {
                // EventDataExtractor and ActiveRunState are not set below. Left empty, they mean
                // the events of the service lookup and the current run state.
                RunEntryPointServices services;
                services.EventManager = resolver.Resolve<IEventManager>();
                resolver.TryResolve(services.RunConfiguration);
                services.PreRunPopupRunnerFactory = resolver.Resolve<PreRunPopupRunnerFactory>();
                // The player's rule-breaking reward birds fly in saga, tutorial and event runs.
                std::shared_ptr<Cards::RuleBreaking::RuleBreakingRewardDataExtractor> rewardBirds;
                resolver.TryResolve(rewardBirds);
                // Converts to the extractor interface that the record holds; an unresolved
                // extractor stays null, which stands for no reward birds.
                services.RewardDataExtractor = rewardBirds;
                // A flock may be picked before an event run that asks for one itself or whose type a
                // running pick-your-flock event suits.
                services.PickYourFlock = std::make_shared<PickYourFlockRunDataProvider>(
                    [](Run::EventRunType type) -> std::optional<int32_t> {
                        // Looked up on each question instead of being captured once, so the answer
                        // follows whatever service is set at that moment. Without a service the
                        // answer is the same as when no event runs: no bird count.
                        auto events = ::ServiceLocator<Events::IRunningPickYourFlockEvents>::Service();
                        return events ? events->BirdCountFor(type) : std::nullopt;
                    });
                // Takes the event manager from the record, so this line has to come after the one
                // that resolves it.
                services.FlockPicker = std::make_shared<FlockPicker>(nullptr, services.EventManager);
                // A reused run state is told to those who would have heard the state change: the
                // tutorial director, the first-time funnel, the player data controller and, last,
                // the analytics.
                std::shared_ptr<Director> anyDirector;
                resolver.TryResolve(anyDirector);
                // Only a tutorial director listens to reused run states. With another kind of
                // director, or none, the cast gives null and the first listener below does
                // nothing.
                auto director = std::dynamic_pointer_cast<TutorialDirector>(anyDirector);
                std::shared_ptr<Social::IFtueFunnelManager> funnel;
                resolver.TryResolve(funnel);
                std::shared_ptr<Player::PlayerDataController> playerData;
                resolver.TryResolve(playerData);
                std::shared_ptr<IRunStateChangeAnalytics> analytics;
                resolver.TryResolve(analytics);
                // The listeners are told in list order, so moving an entry changes who hears of
                // the run first. Each lambda holds its service by shared pointer, which keeps it
                // alive as long as the entry point, and tests for null because all four are
                // optional.
                services.StateChangeListeners = {
                    [director](::Code::System::GameState state, const std::shared_ptr<const RunStateInfo>&) {
                        // The director is given the state alone; the other three also receive the
                        // run's record.
                        if (director) director->NotifyGameStateChange(state);
                    },
                    [funnel](::Code::System::GameState state, const std::shared_ptr<const RunStateInfo>& record) {
                        if (funnel) funnel->NotifyGameStateChange(state, record);
                    },
                    [playerData](::Code::System::GameState state, const std::shared_ptr<const RunStateInfo>& record) {
                        if (playerData) playerData->NotifyGameStateChange(state, record);
                    },
                    [analytics](::Code::System::GameState state, const std::shared_ptr<const RunStateInfo>& record) {
                        if (analytics) analytics->NotifyGameStateChange(state, record);
                    },
                };
                services.Consents = CreateFirstRunConsents(resolver);
                resolver.TryResolve(services.DeckInitializers);
                // The same singleton that the popup runner factory received, so consent popups and
                // standard popups go through one set of views.
                services.Views = resolver.Resolve<IPreRunPopupViews>();
                // The record is moved from here, so any further collaborator has to be set above
                // this line.
                auto entryPoint = std::make_shared<RunEntryPoint>(std::move(services));
                ::ServiceLocator<RunEntryPoint>::SetService(entryPoint);
                return entryPoint;
            },
            Lifetime::Singleton)
        .AsSelf()
        .As<Run::IRunEntryPoint>();
}

}  // namespace Brask::Tezra::GameStates
