/*
 * Registers the score tournament, its extra cards and the pick-your-flock analytics as container
 * singletons, most of them built by factories that fill a Services record. A factory uses Resolve
 * for what it needs and TryResolve for what may be absent, and services that come up later are
 * looked up through ServiceLocator inside callbacks. The tournament controller is the root: the
 * information provider is built on it, and the extra card inventory, rewards and panel are built
 * on the information provider. The controller's factory therefore must not resolve any of those,
 * or the dependencies would form a cycle.
 */
#include "competitive/CompetitiveInstallers.h"

#include <memory>
#include <utility>

#include "bootstrap/commons/persistence/IObjectStore.h"
#include "bootstrap/commons/tick/ITicker.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/player/PlayerServices.h"
#include "commons/system/ServiceLocator.h"
#include "bootstrap/localization/ILocalizationAdapter.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "analytics/core/AnalyticsLifecycle.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "bootstrap/ports/analytics/IAnalyticsLogger.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/ClanBattleInformationProvider.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "ui/popups/GUIAdvisorCharacter.h"
#include "ui/widgets/GUIHelper.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/deck/ports/social/FeatureUnlocks.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/IGameDataProvider.h"
#include "player/controller/PlayerBirdQueries.h"
#include "player/sections/flock/cards/GameCardRepository.h"
#include "competitive/ports/events/BootcampLiveEventIds.h"
#include "competitive/bootcamp/ScoreSubmissionHandler.h"
#include "competitive/bootcamp/ScoreTournamentLeaveHandler.h"
#include "competitive/ports/saga/GuestBirdKeyLocation.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/bootcamp/ScoreTournamentStanding.h"
#include "competitive/pick_your_flock/PickYourFlockAnalytics.h"
#include "server/model/costumes/BirdId.h"
#include "bootstrap/ports/flock/FlockPowerCalculators.h"
#include "analytics/context/IAnalyticsContextService.h"
#include "competitive/bootcamp/TournamentInformationProvider.h"
#include "competitive/ports/events/ScoreTournamentRuns.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "player/account/BackendPlayerController.h"
#include "runtime/Exception.h"
#include "runtime/di/IContainerBuilder.h"
#include "runtime/di/IObjectResolver.h"
#include "server/client/http/HttpErrors.h"
#include "ui/core/IUICore.h"
#include "server/client/gateway/IApiGatewayClientProvider.h"

namespace Brask::Tezra::Competitive::Wirework {

namespace {

// A tournament run is generated with the composition root's run preparation from the live
// events' recipe, and leaves to the lobby. Without a service the run start fails loudly.
void InstallRunStart(Runtime::DI::IObjectResolver& resolver,
                     ScoreTournament::ScoreTournamentController::Services& services) {
    // The three optional services are resolved once, while the controller is being built. The
    // callbacks capture the shared pointers by value, so they keep the services alive after this
    // function returns. Where a service is absent, the matching member of the record is simply not
    // assigned.
    std::shared_ptr<Competitive::IScoreTournamentRuns> runs;
    resolver.TryResolve(runs);
    std::shared_ptr<GameStates::EventRunPreparationServices> preparation;
    resolver.TryResolve(preparation);
    std::shared_ptr<GameStates::IEventManager> events;
    resolver.TryResolve(events);
    if (runs) {
        services.ToEventDefinition = [runs](const GameServer::Common::Models::Shared::RunSettings& settings,
                                            const std::string& eventId) {
            return runs->ToEventDefinition(settings, eventId);
        };
    }
    if (preparation) {
        services.PrepareScoreEventRun = [preparation](std::shared_ptr<const Events::EventDefinition> definition,
                                                      std::shared_ptr<IAQBScoreSubmissionHandler> submission) {
            // Works on a copy because the preparation record is shared by all runs. Writing the
            // submission handler into the shared record would leave one run's handler in place for
            // the next run and keep it alive after its own run.
            GameStates::EventRunPreparationServices run = *preparation;
            run.scoreSubmission = std::move(submission);
            return GameStates::EventDefinitionHelpers::PrepareScoreEventRun(std::move(definition), run);
        };
    }
    // Both are needed: the handler takes the event manager, and the lobby state it leaves to comes
    // from the runs service. With only one of them present, LeaveHandler stays unassigned. The UI
    // core is looked up each time a handler is made, so it need not exist yet at this point.
    if (runs && events) {
        services.LeaveHandler = [runs, events]() -> std::shared_ptr<GameStates::IRunLeaveHandler> {
            return std::make_shared<ScoreTournament::ScoreTournamentLeaveHandler>(
                events, ::ServiceLocator<UI::IUICore>::Service(),
                runs->LobbyStateInfo(ScoreTournamentStartScreenType::Lobby));
        };
    }
    // Looked up at each call, and a null result is handed on unchecked, so the controller has to
    // cope with having no monitor.
    services.PerformanceMonitor = [] { return ::ServiceLocator<Analytics::IPerformanceMonitor>::Service(); };
    services.PlayEventRun = [](std::shared_ptr<GameStates::StartEventRunInfo> run) {
        // The entry point is looked up when a run is played, not when the container is built. The
        // check comes before the run info is moved on, so a missing entry point raises an error
        // instead of dereferencing null.
        auto entry = ::ServiceLocator<GameStates::RunEntryPoint>::Service();
        if (!entry) throw Runtime::InvalidOperationException("There is no run entry point.");
        entry->PlayEventRun(std::move(run));
    };
}

}  // namespace

namespace {

// The bootcamp's extra cards: the inventory (also the score runs' extra cards), the day's birds,
// the reward controller and the sprites.
void InstallExtraCards(Runtime::DI::IContainerBuilder& builder) {
    using ScoreTournament::ExtraCardInventory;
    // One inventory serves all the interfaces below, so cards written through one of them are seen
    // by readers of the others. AsSelf is needed as well, since the reward controller and the
    // panel presenter resolve the concrete class.
    builder
        .Register<ExtraCardInventory>(
            [](Runtime::DI::IObjectResolver& resolver) {
                ExtraCardInventory::Services services;
                auto section = resolver.Resolve<
                    Commons::Persistence::IPersistentDataProvider<Competitive::PersistentExtraCardsData>>();
                // Captures the provider and asks for Value at each call, so the inventory works on
                // the section as it is at that moment and not on one fetched during construction.
                services.Section = [section] { return section->Value(); };
                auto storage = resolver.Resolve<Commons::Persistence::IPlayerDataStorageController>();
                services.SaveToLocalStorage = [storage] { storage->SaveToLocalStorage(); };
                services.ServerTime = resolver.Resolve<Commons::ServerTime::IServerTime>();
                services.TournamentInformation = resolver.Resolve<Competitive::ITournamentInformationProvider>();
                services.BirdIds = resolver.Resolve<GameServer::Common::Models::Costumes::IBirdIdRepository>();
                // Cards and rule breaking are optional, but their callbacks are assigned either
                // way. An absent service shows up as a null return value, not as an unset
                // callback, so the inventory must test what it gets back.
                std::shared_ptr<Cards::IGameCardRepository> cards;
                resolver.TryResolve(cards);
                services.Cards = [cards] { return cards; };
                std::shared_ptr<Gameplay::RuleBreaking::RuleBreakingConfigurationProvider> ruleBreaking;
                resolver.TryResolve(ruleBreaking);
                services.RuleBreaking = [ruleBreaking] { return ruleBreaking; };
                return std::make_shared<ExtraCardInventory>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<ScoreTournament::IExtraCardInventoryValidator>()
        .As<Competitive::IReadOnlyExtraCardInventory>()
        .As<Competitive::IWriteOnlyExtraCardInventory>()
        .As<GameStates::IRunExtraCardProvider>();
    // Wraps the rule breaking identity provider. The reward controller and the panel presenter
    // both resolve this interface, and the singleton lifetime makes them share one instance.
    builder
        .Register<ScoreTournament::DailyCardIdentityProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::DailyCardIdentityProvider>(
                    resolver.Resolve<Cards::ExtraCards::RuleBreakingCardIdentityProvider>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ScoreTournament::IDailyCardIdentityProvider>();
    builder
        .Register<ScoreTournament::ExtraCardRewardController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                ScoreTournament::ExtraCardRewardController::Services services;
                services.UnlockedBirds = resolver.Resolve<Player::IPlayerUnlockedBirds>();
                services.Identities = resolver.Resolve<ScoreTournament::IDailyCardIdentityProvider>();
                std::shared_ptr<Player::IGameDataProvider> gameData;
                resolver.TryResolve(gameData);
                // The game data provider is fixed at construction, but its tweak data is read at
                // each call. The result is null without a provider, and may also be null with one
                // if no tweak data is there.
                services.TweakData = [gameData]() -> std::shared_ptr<Configuration::TweakDataConfiguration> {
                    return gameData ? gameData->TweakData() : nullptr;
                };
                services.Inventory = resolver.Resolve<ExtraCardInventory>();
                services.Tournament = resolver.Resolve<Competitive::ITournamentInformationProvider>();
                std::shared_ptr<Saga::IFeatureUnlockData> unlocks;
                resolver.TryResolve(unlocks);
                // Without unlock data the left side of the test is false, so every feature counts
                // as locked.
                services.IsFeatureUnlocked = [unlocks](FeatureUnlock::FeatureUnlock feature) {
                    return unlocks && unlocks->IsFeatureAlreadyUnlocked(feature);
                };
                return std::make_shared<ScoreTournament::ExtraCardRewardController>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IExtraCardRewardController>()
        .As<Competitive::IRuleBreakingExtraCardInventory>();
    builder
        .Register<ScoreTournament::ExtraCardSpriteHelper>(
            [](Runtime::DI::IObjectResolver&) { return std::make_shared<ScoreTournament::ExtraCardSpriteHelper>(); },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IExtraCardSpriteHelper>();
    builder
        .Register<ScoreTournament::CardPanelPresenter>(
            [](Runtime::DI::IObjectResolver& resolver) {
                ScoreTournament::CardPanelPresenter::Services services;
                // Fetched once and used twice: the record holds the inventory for reading, and the
                // ValidateCards callback holds it for the validation call. Both must point to the
                // same object, or the panel would validate one inventory and show another.
                auto inventory = resolver.Resolve<ExtraCardInventory>();
                services.Inventory = inventory;
                services.ValidateCards = [inventory] { inventory->ValidateExtraCards(); };
                services.Tournament = resolver.Resolve<Competitive::ITournamentInformationProvider>();
                // TryResolve writes straight into the record's member here, so an absent service
                // leaves the member empty for the presenter to test.
                resolver.TryResolve(services.ClanBattles);
                services.Identities = resolver.Resolve<ScoreTournament::IDailyCardIdentityProvider>();
                services.UnlockedBirds = resolver.Resolve<Player::IPlayerUnlockedBirds>();
                resolver.TryResolve(services.Sprites);
                std::shared_ptr<Commons::ServerTime::IServerTime> time;
                resolver.TryResolve(time);
                // Unlike the game data callbacks, Now and Localize are assigned only when their
                // service exists. The presenter must therefore check the callback itself before
                // calling it, as an unset one can't be called.
                if (time) services.Now = [time] { return time->Now(); };
                std::shared_ptr<Frameworks::Localization::ILocalizationAdapter> localization;
                resolver.TryResolve(localization);
                if (localization)
                    services.Localize = [localization](const std::string& key) { return localization->Get(key); };
                services.FormatRemaining = [](Runtime::TimeSpan left) {
                    return UI::GUIHelper::GetDesignedStringForOffer(left);
                };
                std::shared_ptr<Player::IGameDataProvider> gameData;
                resolver.TryResolve(gameData);
                std::shared_ptr<Commons::Tick::ITimeTicker> ticker;
                resolver.TryResolve(ticker);
                // The ticker is moved into the subscription function, so the local pointer must
                // not be used after this line. Without a ticker SubscribeTicks stays unassigned
                // and the panel has no tick source from here.
                if (ticker) services.SubscribeTicks = ScoreTournament::EverySecondOf(std::move(ticker));
                // Answers true only if game data and tweak data are both present and the flag is
                // set. With no game data, for example, tweak is null and the answer is false, so
                // the panel is not disabled by missing configuration.
                services.DisableExtraCardPanelInAqb = [gameData] {
                    auto tweak = gameData ? gameData->TweakData() : nullptr;
                    return tweak && tweak->DisableExtraCardPanelInAqb;
                };
                // The advisor is fetched afresh at each call and its raw pointer is not kept,
                // since it belongs to the UI. If there is no UI core, or the core has no advisor,
                // the call does nothing and the text is dropped.
                services.ShowAdvisor = [](const std::string& text, float seconds, const std::string& character) {
                    auto core = ::ServiceLocator<UI::IUICore>::Service();
                    if (UI::GUIAdvisorCharacter* advisor = core ? core->Advisor() : nullptr)
                        advisor->SetText(text, seconds, UI::GUIAdvisorCharacter::Side::Right, character);
                };
                // A missing location service gives an empty string, so the presenter must accept
                // that as an answer meaning no known location.
                services.NextGuestBirdKeyLocation = [] {
                    auto location = ::ServiceLocator<Competitive::IGuestBirdKeyLocation>::Service();
                    return location ? location->NextGuestBirdKeyLocation() : std::string();
                };
                return std::make_shared<ScoreTournament::CardPanelPresenter>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ScoreTournament::ICardPanelPresenter>();
}

}  // namespace

// Only registrations are made here; the objects come from the factories, which receive a resolver.
// Whoever calls this must also see to it that the services taken with Resolve, such as the server
// time, object store and localization adapter, are registered in the same container or one it can
// reach.
void ScoreTournamentInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    using ScoreTournament::ScoreTournamentController;
    builder
        .Register<ScoreTournamentController>(
            [](Runtime::DI::IObjectResolver& resolver) {
                using Backend = Player::BackendPlayers::BackendPlayerController;
                // The player record and the player controller come up after the container; they
                // are looked up at each use.
                auto backend = [] {
                    // Throws where the locator has nothing, so the callbacks below can use the
                    // result of backend() without a null test. The lambda captures nothing, and
                    // each callback holds its own copy, so no callback refers to a local of this
                    // factory after it returns.
                    auto service = ::ServiceLocator<Backend>::Service();
                    if (!service) throw Runtime::InvalidOperationException("No backend player controller is set.");
                    return service;
                };
                ScoreTournamentController::Services services;
                services.AqbClient = resolver.Resolve<ScoreTournamentController::AqbClients>();
                services.HttpResponseFactory = resolver.Resolve<Online::IHttpResponseFactory>();
                services.SetFrameXpAndLastSeason = [backend](int32_t xp, int32_t seasonId) {
                    backend()->SetFrameXpAndLastSeason(xp, seasonId);
                };
                services.SetEagleCoins = [backend](int32_t coins) { backend()->SetEagleCoins(coins); };
                services.OnSeasonRewardClaimed = [backend](const auto& reward) {
                    backend()->OnSeasonRewardClaimed(reward);
                };
                // The player id is left unset: the controller looks up the game server's id.
                InstallRunStart(resolver, services);
                // The runs' score submissions hold the controller; it holds none of them.
                auto self = std::make_shared<std::weak_ptr<ScoreTournament::IScoreTournamentController>>();
                // Both services are optional and resolved once for the controller's lifetime.
                // Every submission handler gets the same two pointers, which may be null.
                std::shared_ptr<Online::IDetailedErrorResponseHandler> errors;
                resolver.TryResolve(errors);
                std::shared_ptr<Commons::ServerTime::IServerTime> serverTime;
                resolver.TryResolve(serverTime);
                // This callback is part of the record the controller is built from, so it can't
                // capture the controller itself. It captures a shared box that is filled after
                // construction; a weak pointer captured directly would be copied while empty and
                // stay so. The box holds a weak pointer because a strong one would make the
                // controller own itself through its callback, and it would never be freed.
                services.ScoreSubmission = [self, errors, serverTime] {
                    ScoreTournament::AQBScoreSubmissionHandler::Services submission;
                    submission.ConnectingPopups = ::ServiceLocator<UI::IConnectingPopupStack>::Service();
                    submission.ErrorResponseHandler = errors;
                    submission.ServerTime = serverTime;
                    // Each call makes a new handler that holds the controller strongly, so a
                    // submission in progress keeps it alive. The lock gives null if the controller
                    // is gone or the box has not been filled yet.
                    submission.Controller = self->lock();
                    return std::make_shared<ScoreTournament::AQBScoreSubmissionHandler>(std::move(submission));
                };
                // The box is filled right after this line, so the constructor must not ask for a
                // score submission: the handler it got would have a null Controller.
                auto controller = std::make_shared<ScoreTournamentController>(std::move(services));
                *self = controller;
                return controller;
            },
            Runtime::DI::Lifetime::Singleton)
        .As<ScoreTournament::IScoreTournamentController>()
        .As<Competitive::IScoreTournamentActionable>();
    // Takes the controller by its interface, which makes this the link between the controller and
    // the extra card classes. The extra card factories ask for the provider and not for the
    // controller.
    builder
        .Register<ScoreTournament::TournamentInformationProvider>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::TournamentInformationProvider>(
                    resolver.Resolve<Commons::ServerTime::IServerTime>(), resolver.Resolve<::IObjectStore>(),
                    resolver.Resolve<ScoreTournament::IScoreTournamentController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::ITournamentInformationProvider>();
    builder
        .Register<ScoreTournament::AQBAnalytics>(
            [](Runtime::DI::IObjectResolver& resolver) {
                ScoreTournament::AQBAnalytics::Services services;
                services.Logger = resolver.Resolve<Analytics::IAnalyticsLogger>();
                services.Session = resolver.Resolve<Analytics::ISessionAnalytics>();
                services.PlayerState = resolver.Resolve<Analytics::IPlayerStateAnalytics>();
                // The live event ids are the only optional service here, and the member stays
                // empty without them. The others are taken with Resolve, so they must be
                // registered before the analytics can be built.
                resolver.TryResolve(services.LiveEventIds);
                services.Controller = resolver.Resolve<ScoreTournament::IScoreTournamentController>();
                // The player id is left unset: the analytics use the game server's id.
                return std::make_shared<ScoreTournament::AQBAnalytics>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .AsSelf()
        .As<Competitive::IAqbFrameAnalytics>();
    // The current season and the player's standing, as the pictures' frames and analytics read them.
    builder
        .Register<ScoreTournament::ScoreTournamentCurrentSeason>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::ScoreTournamentCurrentSeason>(
                    resolver.Resolve<ScoreTournament::IScoreTournamentController>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IScoreTournamentSeason>();
    builder
        .Register<ScoreTournament::ScoreTournamentStanding>(
            [](Runtime::DI::IObjectResolver& resolver) {
                // The frames configuration comes with the frames asset and is read at each call.
                return std::make_shared<ScoreTournament::ScoreTournamentStanding>(
                    resolver.Resolve<ScoreTournament::IScoreTournamentController>(),
                    []() -> const Social::IFramesConfig* {
                        // Gives null as long as no frames source is set, which the standing has to
                        // handle at each call. The returned pointer is a plain one: the standing
                        // doesn't own it and gets a fresh one at the next call, so a replaced
                        // configuration is picked up.
                        auto source = ::ServiceLocator<Social::IFramesConfigSource>::Service();
                        return source ? source->FramesConfig() : nullptr;
                    });
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IAquilorStanding>();
    // The pick-your-flock run's entries of the analytics player state.
    builder
        .Register<Competitive::PickYourFlockRunAnalytics>(
            [](Runtime::DI::IObjectResolver& resolver) {
                Competitive::PickYourFlockRunAnalytics::Services services;
                // The context service is the only one this class can't be built without. The four
                // below are written into the record if found, and each can be missing
                // independently of the others, so the analytics must test them one by one.
                services.Contexts = resolver.Resolve<Analytics::IAnalyticsContextService>();
                resolver.TryResolve(services.Cards);
                resolver.TryResolve(services.FlockPower);
                resolver.TryResolve(services.UnlockedBirds);
                resolver.TryResolve(services.BirdIds);
                return std::make_shared<Competitive::PickYourFlockRunAnalytics>(std::move(services));
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IPickYourFlockRunAnalytics>();
    // Registered without a factory, so the container constructs the object itself. A change to its
    // constructor parameters has to fit what the container can supply.
    builder.Register<ScoreTournament::ClanBattleInformationProvider>(Runtime::DI::Lifetime::Singleton)
        .As<ScoreTournament::IClanBattleInformationProvider>();
    // Registered only under its interface, so code that resolves the concrete class from this
    // container would not find it through this entry.
    builder
        .Register<ScoreTournament::EagleCoinRewardClass>(
            [](Runtime::DI::IObjectResolver& resolver) {
                return std::make_shared<ScoreTournament::EagleCoinRewardClass>(
                    resolver.Resolve<Frameworks::Localization::ILocalizationAdapter>());
            },
            Runtime::DI::Lifetime::Singleton)
        .As<Competitive::IEagleCoinRewardClass>();
    // The extra card factories resolve the tournament information provider registered above, so
    // the two sets of registrations belong in the same container.
    InstallExtraCards(builder);
    // Exposed as a general game state and not under its own type, so it is reached only through
    // that shared interface.
    builder.Register<ScoreTournament::DailyScoreChallengeLobbyState>(Runtime::DI::Lifetime::Singleton)
        .As<GameStates::State<::Code::System::GameState>>();
}

}  // namespace Brask::Tezra::Competitive::Wirework
