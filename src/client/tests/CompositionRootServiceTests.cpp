/*
 * Checks how the client's root dependency-injection scope is wired: which services resolve, which
 * interfaces share one object, which are made anew per request, and which are also published in
 * the static service locator. Every test but the first uses the shared fixture: it builds a root
 * scope, resolves services by interface and compares them with a concrete class, a second resolve
 * or the locator's slot. Some go on to drive a flow through the resolved objects, such as a reward
 * handout, a popup or a run start, with Frame and Frames advancing the engine. The locator's slots
 * are static and outlive a container, so the scope must be built before a slot is read, and a test
 * that swaps a slot for its own purpose puts the former content back.
 */
#include <algorithm>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "costumes/evolution/purchase/IEvolutionDirectPurchase.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeResultScreens.h"
#include "events/content/gameplay/GUIGameplayEventResultScreen.h"

#include "events/content/branded/BrandedRunScreens.h"
#include "events/content/player_status/LiveEventPlayerStatusReporter.h"
#include "events/content/small_popups/EventPreRunPopupViews.h"
#include "events/core/daily_challenge/BonusEventManager.h"
#include "events/core/daily_challenge/DailyChallengeStreaks.h"
#include "costumes/hat_shop/more_options/HatShopMoreOptionsLauncher.h"
#include "costumes/ports/events/EventShopEvolutionConfirmation.h"
#include "events/core/gameplay/PersonalEvents.h"
#include "tower_of_fortune/model/RezidEdUrereruController.h"
#include "competitive/bootcamp/AQBAnalytics.h"
#include "competitive/bootcamp/AQBFreePlayController.h"
#include "competitive/ports/events/BootcampLiveEventIds.h"
#include "competitive/ports/events/CoinRushTexts.h"
#include "competitive/ports/saga/GuestBirdKeyLocation.h"
#include "competitive/ports/events/BracketRetryConfirmation.h"
#include "competitive/bootcamp/AQBPlayFactories.h"
#include "competitive/bootcamp/ScoreTournamentController.h"
#include "competitive/bootcamp/EagleCoinReward.h"
#include "competitive/bootcamp/ExtraCardInventory.h"
#include "competitive/bootcamp/ExtraCardPanel.h"
#include "competitive/bootcamp/ExtraCardRewards.h"
#include "competitive/bootcamp/tests/FakeLocalPlayer.h"
#include "competitive/bootcamp/TournamentInformationProvider.h"
#include "competitive/bootcamp/DailyScoreChallengeLobbyState.h"
#include "competitive/bootcamp/EagleShopFetch.h"
#include "competitive/bootcamp/GUIDailyScoreChallengeLobby.h"
#include "rewards/ports/shell/BadgePresenters.h"
#include "game/orchestration/states/FiniteStateMachine.h"
#include "store/ports/competitive/ScoreTournamentController.h"
#include "backend/ports/competitive/ScoreTournamentFlag.h"
#include "rewards/ports/tower_of_fortune/GUIMadnessCard.h"
#include "client/MailboxWiring.h"
#include "events/content/mailbox/GUIMailboxPopup.h"
#include "social/mailbox/MailboxController.h"
#include "server/client/gateway/ApiGatewayClientFactory.h"
#include "backend/session/BackendSessionController.h"

#include "backend/assets/VantorAssets.h"
#include "flock/birds/BirdUnlockPopup.h"
#include "backend/compliance/PlayerAgePopups.h"
#include "analytics/consent/PlayerSupport.h"
#include "shell/start_screen/GUIOptions.h"
#include "ui/core/UIOperation.h"
#include "backend/compliance/Consent.h"
#include "backend/compliance/CustomCriteria.h"
#include "backend/compliance/PersonalisedAds.h"
#include "backend/compliance/Tcf.h"
#include "backend/compliance/ports/UIPorts.h"
#include "client/CompliancePopupStack.h"
#include "commons/assets/Asset.h"
#include "backend/config/VersionInformation.h"
#include "backend/session/TEZRACloud.h"
#include "server/client/http/HttpErrors.h"
#include "server/client/http/HttpLogger.h"
#include "server/client/rest/OnlineModel.h"
#include "flock/power/FlockPowerAnalytics.h"
#include "flock/power/LowFlockPowerPopup.h"
#include "game/birds/rulebreaking/RuleBreakingConfiguration.h"
#include "game/ports/audio/AudioServices.h"
#include "game/deck/extracards/RuleBreakingExtraCards.h"
#include "game/deck/ports/competitive/ExtraCardServices.h"
#include "game/deck/power/BirdIconSpriteProvider.h"
#include "shell/startup/ComplianceStartupActions.h"
#include "ui/popups/StartScreenAccess.h"
#include "ui/widgets/RewardIcons.h"
#include "backend/ports/events/JetpackRunFoodClaim.h"
#include "events/content/event_tickets/ConvertEventTicketsPresenterFactory.h"
#include "events/content/event_tickets/EventTicketEvents.h"
#include "events/content/jetpack_run_event/JetpackRunRewardClaim.h"
#include "game/deck/repositories/GameplayCardInitializer.h"
#include "game/deck/rulebreaking/RuleBreakingBirds.h"
#include "game/deck/rulebreaking/RuleBreakingDescriptionPopup.h"
#include "rewards/ports/deck/RuleBreakingRewardFactories.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/InitializerMetadata.h"
#include "saga/map_events/SagaMapEventController.h"
#include "saga/map_events/pig_thief/PigThiefController.h"
#include "saga/map_events/pig_thief/PigThiefEventPresenter.h"
#include "saga/map_events/pig_thief/PigThiefPopups.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveEventPresenter.h"
#include "saga/map_events/treasure_trove/PigsTreasureTrovePopups.h"
#include "saga/streak/SagaWinningStreak.h"
#include "events/core/controller/EventController.h"
#include "game/orchestration/events/EventDefinitionHelpers.h"
#include "events/core/controller/EventNotificationService.h"
#include "events/core/sources/LocalEventScheduler.h"
#include "events/core/sources/ServerEventProvider.h"
#include "client/SceneComponents.h"
#include "bootstrap/scheduling/InitializableMetadata.h"
#include "bootstrap/scheduling/InitializableScheduler.h"
#include "bootstrap/tests/AsyncTestSupport.h"
#include "testing/ExpectLoggedErrors.h"
#include "commons/system/ServiceLocator.h"
#include "commons/system/WireworkStaticResolver.h"
#include "game/deck/birds/BirdHelpers.h"
#include "game/deck/cards/CardProvider.h"
#include "flock/avatars/Avatars.h"
#include "flock/cards/CardLevelCalculator.h"
#include "flock/cards/FlockCardServices.h"
#include "rewards/core/IRewardFactory.h"
#include "rewards/core/IRewardSystem.h"
#include "rewards/screens/GUIRewardVisualizationScreen.h"
#include "rewards/screens/gacha/GUIGachasDropRatePopup.h"
#include "rewards/screens/gacha/GachaController.h"
#include "rewards/screens/gacha/GachaOpeningFood.h"
#include "rewards/screens/gacha/GachaShopController.h"
#include "rewards/screens/gacha/GachaShopServices.h"
#include "rewards/screens/gacha/GachasPopupLauncher.h"
#include "client/HomeScreenWiring.h"
#include "ui/core/FullScreenPopupStack.h"
#include "rewards/ui/handout/CommonRewardVisualizations.h"
#include "rewards/ui/handout/LocalEventVisualizations.h"
#include "engine/content/Templates.h"
#include "rewards/screens/RewardHandoutScreen.h"
#include "rewards/ports/player/RewardPlayerServices.h"
#include "rewards/classes/RewardClasses.h"
#include "bootstrap/commons/persistence/IPlayerDataStorageController.h"
#include "backend/compliance/ports/player/PaymentServiceActPlayer.h"
#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/persistence/IPersistentDataProvider.h"
#include "player/sections/rewards/screens/PersistentRewardData.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICore.h"
#include "rewards/jackpot/IJackpotEggController.h"
#include "runtime/Enum.h"
#include "runtime/tasks/Task.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "game/orchestration/runstates/RunStateServices.h"
#include "game/run/rendering/StaticBatching.h"
#include "game/run/RunSystemsStatus.h"
#include "game/run/entry/RunEntryPoint.h"
#include "game/ports/competitive/ScoreSubmission.h"
#include "game/ports/events/PostRunEventServices.h"
#include "player/account/BackendPlayerController.h"
#include "backend/session/BackendCache.h"
#include "social/clans/ClanChestController.h"
#include "social/clans/ClanController.h"
#include "social/clans/ClanLobbyState.h"
#include "ui/core/IUICore.h"
#include "ui/core/UI.h"
#include "bootstrap/ports/ui/ConnectingPopup.h"
#include "runtime/di/LifetimeScope.h"
#include "pet/HatchlingAdapter.h"
#include "costumes/CostumeController.h"
#include "costumes/evolution/EvolutionController.h"
#include "ui/ports/costumes/FlockCostumes.h"
#include "player/ports/costumes/CostumeSlingshotServices.h"
#include "player/ports/events/LiveEventPlayerStatus.h"
#include "player/ports/saga/GuestBirdUnlocks.h"
#include "game/deck/ports/saga/GuestBirdServices.h"
#include "player/sections/game/deck/PrioritizedGuestBirds.h"
#include "saga/catalogue/FeatureUnlocks.h"
#include "saga/catalogue/SagaProgression.h"
#include "player/slingshot/SlingshotController.h"
#include "rewards/screens/FeatherBonusController.h"
#include "client/tests/CompositionRootFixture.h"
#include "client/GuestBirdsNoticeWiring.h"
#include "events/content/popups/EventPopupOpener.h"
#include "events/content/mini_meta/MiniMetaEventPopupOpener.h"
#include "events/core/controller/EventController.h"
#include "rewards/core/IRewardSystem.h"
#include "events/currency/shop/EventShopView.h"
#include "game/ports/saga/LevelOverrides.h"

using ClientTests::CompositionRootTests;

// A plain TEST without the fixture, since it needs only the component registry and no scope.
// Registration has to be repeatable within one process: the fixture's start registers the
// components for each test, and the tower card test further down registers them once more by
// itself.
TEST(CompositionRootSceneComponents, EverySubsystemsComponentsAreFoundByNameAndASecondCallChangesNothing) {
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    // Runs on a registry the call above has already filled. It is an EXPECT, so after a throw the
    // lookups below still run and show whether the entries survived the second registration.
    EXPECT_NO_THROW(Brask::Tezra::Bootstrap::RegisterSceneComponents());
    // The lookup goes by string, so a component renamed in its own code but not in this list is
    // reported as missing.
    for (const char* name : {"PlatformSpecificSceneObject", "DebugMenu", "GridCurve", "CappedCounterLabel",
                             "NullAudioManager", "AudioManagerComponents", "EventCurrencyInfoBarView",
                             "EventCurrencySpriteReplacer", "EventCurrencyParticleReplacer"}) {
        const auto* entry = Engine::ComponentRegistry::Find(name);
        // ASSERT because the entry is dereferenced next. It ends the whole test, so the first
        // missing name hides the state of the names after it; the streamed name tells which one it
        // was.
        ASSERT_NE(entry, nullptr) << name;
        EXPECT_EQ(entry->name, name);
    }
}

// Resolves the three reward services and then uses the factory for real, because a factory that
// resolves may still lack the inner factory for a kind. A null reward or a wrong kind shows that
// gap.
TEST_F(CompositionRootTests, TheRewardSystemFactoryAndJackpotEggControllerResolveAndTheFactoryBuildsGems) {
    namespace Rewards = Brask::Tezra::Rewards;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    // The container is reached through the scope's component, and the fixture's constructor has
    // already emptied the locator's root-scope slots. What the test finds in them afterwards was
    // therefore put there after that point, not left by an earlier test.
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto system = container->Resolve<Rewards::IRewardSystem>();
    auto factory = container->Resolve<Rewards::IRewardFactory>();
    auto jackpot = container->Resolve<Rewards::JackpotEgg::IJackpotEggController>();
    ASSERT_TRUE(system);
    ASSERT_TRUE(factory);
    ASSERT_TRUE(jackpot);
    // Compares pointers: a factory registered as made anew per request would give a second address
    // here, while the first one is still held by the local variable.
    EXPECT_EQ(container->Resolve<Rewards::IRewardFactory>(), factory) << "one factory for the application";
    Rewards::RewardPtr gems = factory->CreateReward(RewardType::HardCurrency, 5, RewardSource::Bundle);
    ASSERT_TRUE(gems);
    EXPECT_EQ(gems->RewardType(), RewardType::HardCurrency);
    EXPECT_EQ(gems->Amount(), 5);
    // Arena tickets follow the saga map's arena gate: while it is locked (its level table is set up
    // once the master configuration is, and there is no player) they become the bird of the day's
    // feathers; before the table is set up no feature is level-gated and they stay tickets.
    const bool arenaOpen = container->Resolve<Brask::Tezra::Saga::IFeatureGateLocator>()
                               ->GetGate(Brask::Tezra::FeatureUnlock::FeatureUnlock::Arena)
                               ->RequestAccess()
                               .IsUnlocked;
    // The expected kind is worked out from the gate in the same container, so the check holds in
    // both states: with the gate open the 3 tickets stay ArenaTicket, with it locked they come
    // back as Feathers. Only the kind is compared, not the amount.
    Rewards::RewardPtr tickets = factory->CreateReward(RewardType::ArenaTicket, 3, RewardSource::Bundle);
    ASSERT_TRUE(tickets);
    EXPECT_EQ(tickets->RewardType(), arenaOpen ? RewardType::ArenaTicket : RewardType::Feathers);
    // The kinds of owners above the rewards module are made by their own inner factories.
    for (RewardType type :
         {RewardType::SeasonPass, RewardType::SeasonPassPoints, RewardType::JackpotEggShards, RewardType::TOFFloor,
          RewardType::EventTicket, RewardType::RandomFeathers, RewardType::Food}) {
        // Each kind is asked for with an amount of 2, and both kind and amount must come back
        // unchanged. A kind that is converted on the way, as locked arena tickets are, does not
        // belong in this list.
        Rewards::RewardPtr reward = factory->CreateReward(type, 2, RewardSource::Bundle);
        // Null is the sign that no reward was made for the kind. The ASSERT guards the two reads
        // below, and the enum's name in the message tells which kind of the loop failed.
        ASSERT_TRUE(reward) << ::Runtime::EnumToString(type);
        EXPECT_EQ(reward->RewardType(), type);
        EXPECT_EQ(reward->Amount(), 2);
    }
}

// Mixes two sorts of check: identity, where two registrations must or must not share an object,
// and mere presence for the services that have a single name here.
TEST_F(CompositionRootTests, TheRunDecksCardServicesAndThePrioritizedGuestBirdServicesResolve) {
    namespace Cards = Brask::Tezra::Cards;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto provider = container->Resolve<Cards::ICardProvider>();
    ASSERT_TRUE(provider);
    // The two shared pointers have different static types; the comparison converts the concrete
    // one to its interface first. Registering the interface and the class separately, each with
    // its own instance, would make the card data diverge and fails here.
    EXPECT_EQ(container->Resolve<Cards::CardProvider>(), provider) << "one provider under both names";
    auto templates = container->Resolve<Cards::ICardTemplateRepository>();
    ASSERT_TRUE(templates);
    // Here the two names must lead to different objects. The cast brings the concrete repository
    // to the interface type so that the addresses can be compared; binding the interface straight
    // to the catalogue class would make them equal and fail.
    EXPECT_NE(templates, std::static_pointer_cast<Cards::ICardTemplateRepository>(
                             container->Resolve<Cards::CardTemplateRepository>()))
        << "the released view over the catalogue";
    EXPECT_TRUE(container->Resolve<Cards::IGameCardRepository>());
    EXPECT_TRUE(container->Resolve<Cards::IPlayerCardRepository>());
    EXPECT_TRUE(container->Resolve<Cards::IPrioritizedGuestBirdUnlockStatusProvider>());
    EXPECT_TRUE(container->Resolve<Cards::IPrioritizedGuestBirdUnlockController>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Birds::IBirdIdentifierConfigurationAdapter>());
    EXPECT_TRUE(container->Resolve<Cards::ICardLevelCalculator>());
}

// One factory must be found by three routes: by its interface, by its concrete class and through
// the service locator. Code that the container does not build has only the last of these.
TEST_F(CompositionRootTests, TheRuleBreakingDescriptionPopupFactoryResolvesAndReachesTheCardViews) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(container->Resolve<Brask::Tezra::Cards::RuleBreaking::RuleBreakingDescriptionPopupFactory>(), factory);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>::Service(), factory);
    // The locator's slot holds a shared pointer in static storage, so it would keep the factory
    // alive after the local container pointer is gone. Emptying it as the last step leaves nothing
    // of this scope in it; the tests below that end in the same way do it for the same reason.
    ServiceLocator<Brask::Tezra::Run::IRuleBreakingDescriptionPopupFactory>::SetService(nullptr);
}

// One manager object stands behind three locator slots: its own class, the bonus-event interface
// and the failure marks. If one slot held another instance, state written through one interface
// would not be seen through the others.
TEST_F(CompositionRootTests, TheDailyChallengeManagerAndStreaksResolveOnceAndReachTheServiceLocator) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto manager = container->Resolve<Events::BonusEventManager>();
    ASSERT_TRUE(manager);
    // The manager implements several interfaces, and each may lie at its own address inside the
    // object. Casting the manager to the same interface first makes the two raw pointers
    // comparable.
    EXPECT_EQ(container->Resolve<Events::IBonusEventManager>().get(),
              static_cast<Events::IBonusEventManager*>(manager.get()));
    EXPECT_EQ(ServiceLocator<Events::BonusEventManager>::Service(), manager);
    EXPECT_EQ(ServiceLocator<Events::IBonusEventManager>::Service().get(),
              static_cast<Events::IBonusEventManager*>(manager.get()));
    EXPECT_EQ(ServiceLocator<Events::IDailyChallengeFailureMarks>::Service().get(),
              static_cast<Events::IDailyChallengeFailureMarks*>(manager.get()));
    auto streaks = container->Resolve<Events::IEventStreaks>();
    ASSERT_TRUE(streaks);
    // The streaks are a separate object from the manager, with a slot of their own that must hold
    // the container's instance.
    EXPECT_EQ(ServiceLocator<Events::IEventStreaks>::Service(), streaks);
    // The two reward providers are checked for presence only; nothing here says whether a second
    // request returns the same object.
    EXPECT_TRUE(container->Resolve<Events::DailyChallengeStreakRewardProvider>());
    EXPECT_TRUE(container->Resolve<Events::GruntharPanicStreakRewardProvider>());
    // Four slots were read above and all four are emptied. Three of them share the manager, so
    // leaving out one of those would be enough to keep it alive.
    ServiceLocator<Events::BonusEventManager>::SetService(nullptr);
    ServiceLocator<Events::IBonusEventManager>::SetService(nullptr);
    ServiceLocator<Events::IDailyChallengeFailureMarks>::SetService(nullptr);
    ServiceLocator<Events::IEventStreaks>::SetService(nullptr);
}

// Covers two slots that are filled while the scope starts up. The opener is compared with the
// container's instance, while the notice is looked up only in the locator and recognised by its
// class.
TEST_F(CompositionRootTests, TheEventPopupOpenerAndTheGuestBirdKeysNoticeReachTheServiceLocator) {
    namespace Events = Brask::Tezra::Events;
    using Notice = Brask::Tezra::StartScreen::IGuestBirdsNowUnlockWithKeysPopup;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto opener = container->Resolve<Events::IEventPopupOpener>();
    ASSERT_TRUE(opener);
    // Resolving alone would be satisfied by any implementation of the interface; the cast pins the
    // concrete class that the client must have registered.
    EXPECT_NE(dynamic_cast<Events::Content::EventPopupOpener*>(opener.get()), nullptr);
    EXPECT_EQ(ServiceLocator<Events::IEventPopupOpener>::Service(), opener);
    // Casting a null pointer gives null, so this one line fails both for an empty slot and for a
    // slot that holds another implementation.
    EXPECT_NE(dynamic_cast<Brask::Tezra::Bootstrap::GuestBirdsNowUnlockWithKeysNotice*>(
                  ServiceLocator<Notice>::Service().get()),
              nullptr);
    ServiceLocator<Events::IEventPopupOpener>::SetService(nullptr);
    ServiceLocator<Notice>::SetService(nullptr);
    // The hat shop's go-to reaches the currency event's shop.
    EXPECT_NE(dynamic_cast<Events::Currency::Shop::EventShopViewLauncher*>(
                  container->Resolve<Events::IEventShopViewLauncher>().get()),
              nullptr);
}

// The mailbox is reached through several interfaces, and messages put in by one must be seen by
// the others. The test therefore takes the controller from one slot and holds every other route
// against that same object.
TEST_F(CompositionRootTests, TheMailboxPopupStackItsGoToActionsAndTheMailboxControllerReachTheServiceLocator) {
    namespace Mail = Brask::Tezra::Mailbox;
    using Actions = Brask::Tezra::Events::Mailbox::IMailboxNotificationActions;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_NE(dynamic_cast<Brask::Tezra::Events::Mailbox::MailboxPopupStack*>(
                  ServiceLocator<Mail::IMailboxPopupStack>::Service().get()),
              nullptr);
    // Starts from the locator and not from the container, so an unfilled slot shows up first. The
    // cast to the concrete class gives one pointer that the comparisons below can use, whichever
    // interface the other side has.
    auto controller =
        std::dynamic_pointer_cast<Mail::MailboxController>(ServiceLocator<Mail::IMailboxMessagesController>::Service());
    ASSERT_TRUE(controller);
    EXPECT_EQ(controller, container->Resolve<Mail::MailboxController>());
    EXPECT_EQ(ServiceLocator<Mail::IMailboxController>::Service(), controller) << "the badge reads the same box";
    // The session interface is asked of the container only. With a second mailbox behind it, the
    // messages a session delivers would land in a box that neither the popup nor the badge reads.
    EXPECT_EQ(container->Resolve<Brask::Tezra::Social::IMailboxSessionData>(), controller)
        << "the session hands its messages to the same box";
    EXPECT_NE(
        dynamic_cast<Brask::Tezra::Bootstrap::MailboxNotificationActions*>(ServiceLocator<Actions>::Service().get()),
        nullptr);
    // Four slots were read in this test, two of which hold the same controller, so both have to be
    // emptied before it can be released.
    ServiceLocator<Mail::IMailboxPopupStack>::SetService(nullptr);
    ServiceLocator<Mail::IMailboxMessagesController>::SetService(nullptr);
    ServiceLocator<Mail::IMailboxController>::SetService(nullptr);
    ServiceLocator<Actions>::SetService(nullptr);
}

// With the silent manager nothing has to be loaded, so the control must report its components as
// installed straight away. A false here would leave a run state that waits for the installation
// waiting.
TEST_F(CompositionRootTests, TheRunStatesReachTheAudioManagerControlWhichWaitsForNothingWithTheSilentManager) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto control = container->Resolve<Brask::Tezra::Audio::IAudioManagerControl>();
    ASSERT_TRUE(control);
    EXPECT_EQ(ServiceLocator<Brask::Tezra::Audio::IAudioManagerControl>::Service(), control);
    EXPECT_TRUE(control->IsAudioManagerComponentsInstalled());
    // The first-time run's replacement of the manager is the same control.
    auto installer = container->Resolve<Brask::Tezra::Audio::IAudioManagerInstaller>();
    // A cast from one interface to another: it succeeds only if the object behind the installer
    // also implements the control. Comparing the result with the control's address then rules out
    // a second object of the same class.
    EXPECT_EQ(dynamic_cast<Brask::Tezra::Audio::IAudioManagerControl*>(installer.get()), control.get());
    ServiceLocator<Brask::Tezra::Audio::IAudioManagerControl>::SetService(nullptr);
}

// Resolving the factory is not enough for rewards to be built with it. It must also be registered
// under the inner-factory interface, from which the reward factory collects its parts.
TEST_F(CompositionRootTests, TheRuleBreakingExtraCardServicesResolve) {
    namespace ExtraCards = Brask::Tezra::Cards::ExtraCards;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Resolve<ExtraCards::RuleBreakingCardIdentityProvider>());
    auto factory = container->Resolve<ExtraCards::RuleBreakingExtraCardRewardFactory>();
    ASSERT_TRUE(factory);
    bool listed = false;
    // ResolveAll returns each registration of the interface. The test looks for the very object
    // resolved above, so another instance of the same class in the list would not count.
    for (const auto& inner : container->ResolveAll<Brask::Tezra::Rewards::UI::IInnerRewardFactory>()) {
        listed = listed || inner == factory;
    }
    EXPECT_TRUE(listed) << "the reward factory finds it among the inner factories";
}

// The service must be a single object because it holds the events for everyone who asks, and its
// reward factory must be listed exactly once among the inner factories.
TEST_F(CompositionRootTests, ThePersonalEventServiceIsOneAndItsRewardFactoryIsAnInnerFactory) {
    namespace Events = Brask::Tezra::Events;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto service = container->Resolve<Events::PersonalEventService>();
    ASSERT_TRUE(service);
    EXPECT_EQ(container->Resolve<Events::PersonalEventService>(), service);
    int listed = 0;
    for (const auto& inner : container->ResolveAll<Brask::Tezra::Rewards::UI::IInnerRewardFactory>()) {
        // Counts by class, not by identity as the extra-card test does. This also catches a double
        // registration: two entries give 2, a missing one gives 0, and only 1 passes.
        listed += std::dynamic_pointer_cast<Events::PersonalEventRewardFactory>(inner) ? 1 : 0;
    }
    EXPECT_EQ(listed, 1) << "the reward factory finds the personal-event factory among the inner factories";
}

// The initializer must be the same object in the container and in the locator; otherwise what the
// scope sets up on one would be absent from the one that the gameplay code looks up.
TEST_F(CompositionRootTests, TheExtraCardAnimatorsReachTheGameplayCardInitializer) {
    using Initializer = Brask::Tezra::Cards::GameplayCardInitializer;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto initializer = container->Resolve<Initializer>();
    ASSERT_TRUE(initializer);
    EXPECT_EQ(ServiceLocator<Initializer>::Service(), initializer);
    ServiceLocator<Initializer>::SetService(nullptr);
}

// Checks the inventory handler in both lookups, the helpers for presence, and that the factories
// interface yields the rule-breaking bird factory itself.
TEST_F(CompositionRootTests, TheRuleBreakingBirdServicesResolveAndTheRewardFactoryBuildsTheirRewards) {
    namespace RuleBreaking = Brask::Tezra::Cards::RuleBreaking;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto inventory = container->Resolve<RuleBreaking::RuleBreakingBirdInventoryHandler>();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(ServiceLocator<RuleBreaking::RuleBreakingBirdInventoryHandler>::Service(), inventory);
    EXPECT_TRUE(container->Resolve<RuleBreaking::RuleBreakingRewardDataExtractor>());
    EXPECT_TRUE(container->Resolve<RuleBreaking::RuleBreakingBirdCardOverrider>());
    auto factories = container->Resolve<Brask::Tezra::Cards::IRuleBreakingRewardFactories>();
    ASSERT_TRUE(factories);
    // The argument is null because the test looks only at the class of the factory that comes
    // back; no reward is created with it.
    auto inner = factories->CreateRuleBreakingBirdRewardFactory(nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<RuleBreaking::RuleBreakingBirdRewardFactory>(inner), nullptr);
    ServiceLocator<RuleBreaking::RuleBreakingBirdInventoryHandler>::SetService(nullptr);
}

// Uses the provider instead of only resolving it, so that the icon helper behind it and the lookup
// of a player's equipped hats are both exercised.
TEST_F(CompositionRootTests, TheFlockPowerIconsResolveOverTheIconHelperAndANewPlayersNoHats) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto icons = container->Resolve<Brask::Tezra::Cards::IBirdIconSpriteProvider>();
    ASSERT_TRUE(icons);
    // The two bird names must give two different sprites. A provider that always fell back to one
    // icon would pass one of these checks and fail the other.
    EXPECT_EQ(icons->GetIconSprite("Chili"), "BirdPower_Icon_Base");
    EXPECT_EQ(icons->GetIconSprite("DarEzid"), "BirdPower_Icon_Default");
    // The interface and the helper class must lead to one object. Both sides are resolved anew, so
    // two separate registrations would differ here.
    EXPECT_EQ(container->Resolve<Brask::Tezra::UI::IBirdPowerIconSpriteProvider>(),
              container->Resolve<Brask::Tezra::UI::BirdPowerIconSpriteHelper>());
}

// The action belongs to start-up and must stay out of the way of an ordinary start. In a fresh
// scope nothing has been scheduled, so its condition has to be false; true would mean that it
// applies to a player who asked for nothing.
TEST_F(CompositionRootTests, TheErasureStartUpActionResolvesAndDoesNotApplyWhileNoErasureIsScheduled) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto action = container->Resolve<Brask::Tezra::StartScreen::ActionIsErasureScheduled>();
    ASSERT_TRUE(action);
    EXPECT_FALSE(action->ConditionPassed());
}

TEST_F(CompositionRootTests, TheCompliancePopupsStackIsTheClientsAndTheAgeCheckLauncherResolves) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    // No separate null check is needed: casting an empty pointer gives an empty pointer, so the
    // next check fails for a missing stack as well as for one of another class.
    auto stack = container->Resolve<Brask::Tezra::UI::Ports::IPopupStack>();
    EXPECT_NE(std::dynamic_pointer_cast<Brask::Tezra::Bootstrap::CompliancePopupStack>(stack), nullptr);
    EXPECT_EQ(container->Resolve<Brask::Tezra::UI::Ports::IPopupStack>(), stack) << "one for the application";
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Backend::Compliance::IPlayerAgePopupLauncher>());
}

// The effect overrides of a run look up two things in the locator: the saved extra cards and the
// rule-breaking configuration. Both slots must hold the container's own objects.
TEST_F(CompositionRootTests, TheRunsEffectOverridesFindTheBootcampsSavedCardsAndTheRuleBreakingConfiguration) {
    using Inventory = Brask::Tezra::Competitive::IReadOnlyExtraCardInventory;
    using Configuration = Brask::Tezra::Gameplay::RuleBreaking::RuleBreakingConfigurationProvider;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto inventory = container->Resolve<Inventory>();
    ASSERT_TRUE(inventory);
    // The inventory has to answer with an empty list when there is nothing saved, instead of
    // failing. That is the state of a fresh scope.
    EXPECT_TRUE(inventory->GetExtraCardData().empty()) << "the bootcamp is never unlocked here";
    EXPECT_EQ(ServiceLocator<Inventory>::Service(), inventory);
    EXPECT_EQ(ServiceLocator<Configuration>::Service(), container->Resolve<Configuration>());
    ServiceLocator<Inventory>::SetService(nullptr);
    ServiceLocator<Configuration>::SetService(nullptr);
}

// Holds every costume interface against a single controller. Costume state lives in that object,
// so an interface bound to a second instance would show other hats than the one a player has just
// changed.
TEST_F(CompositionRootTests, OneCostumeControllerAnswersEveryCostumePort) {
    namespace C = Brask::Tezra::Costumes;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<C::CostumeController>();
    ASSERT_TRUE(controller);
    // A cast to a void pointer yields the start of the whole object, whichever interface the
    // pointer came through. Plain interface addresses would not do: if one base lay 8 bytes into
    // the object, its address would differ although the object is the same.
    const void* self = dynamic_cast<const void*>(controller.get());
    // Takes a smart pointer to any of the interfaces. The null test comes first, so an unresolved
    // port counts as not the same and fails its check without being dereferenced.
    const auto same = [&](auto port) { return port && dynamic_cast<const void*>(port.get()) == self; };
    EXPECT_TRUE(same(container->Resolve<C::ICostumeController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeControllerScoreMultiplier>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeInventoryController>()));
    EXPECT_TRUE(same(container->Resolve<C::IReadOnlyCostumeInventoryController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeSetController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeManifestController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeScoreBoostQuery>()));
    EXPECT_TRUE(same(container->Resolve<C::IDeckCostumeController>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumePatcher>()));
    EXPECT_TRUE(same(container->Resolve<C::ICostumeCustomizationLoader>()));
    EXPECT_EQ(container->Resolve<C::CostumeController>(), controller) << "made once";
    // The evolution controller is not registered with an object of its own; the container must
    // hand out the one that the costume controller owns.
    EXPECT_EQ(container->Resolve<C::IEvolutionController>(), controller->Evolution());
    // One loader serves the sets and their materials.
    auto loader = container->Resolve<C::ICostumeLoader>();
    ASSERT_TRUE(loader);
    // The loader is reached through two interfaces here and through the costume controller below.
    // All three routes must end at one object, or sets and materials would be loaded apart from
    // each other.
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::ICostumeMaterialLoader>().get()),
              dynamic_cast<const void*>(loader.get()));
    EXPECT_EQ(controller->CostumeLoader(), loader);
    auto flock = container->Resolve<C::IFlockCostumeProvider>();
    ASSERT_TRUE(flock);
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::IEquippedCostumeProvider>().get()),
              dynamic_cast<const void*>(flock.get()));
    // Code the container does not build reaches them through the service lookup.
    EXPECT_EQ(ServiceLocator<C::IFlockCostumeProvider>::Service(), flock);
    EXPECT_EQ(ServiceLocator<C::ICostumeMaterialLoader>::Service(), container->Resolve<C::ICostumeMaterialLoader>());
    // The read-only view and the writable one must be the same object, so that a release recorded
    // through the second is visible through the first.
    EXPECT_EQ(dynamic_cast<const void*>(container->Resolve<C::IReadOnlyReleasedCostumeController>().get()),
              dynamic_cast<const void*>(container->Resolve<C::IReleasedCostumeController>().get()));
    auto upgrades = container->Resolve<C::ICostumeSlingshotUpgradeController>();
    ASSERT_TRUE(upgrades);
    // The opposite rule from the rest of this test: each request makes a new object. The first one
    // is still held by the local variable, so its address cannot be reused and the inequality is
    // reliable.
    EXPECT_NE(container->Resolve<C::ICostumeSlingshotUpgradeController>(), upgrades) << "made anew";
}

// Walks through the services that the player's state needs from its neighbours. Where a service
// has a reading and a writing interface, the test demands one object behind both; the others are
// checked for presence or for their concrete class.
TEST_F(CompositionRootTests, ThePlayerStatesNeighbourServicesAndTheFeatherBonusAndHatchlingServicesResolve) {
    namespace T = Brask::Tezra;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    EXPECT_TRUE(container->Resolve<T::Costumes::ICostumeSetController>());
    EXPECT_TRUE(container->Resolve<T::Player::ISlingshotController>()) << "the slingshot finds the costume sets";
    auto guestBirds = container->Resolve<T::Saga::IInitializableGuestBirdController>();
    ASSERT_TRUE(guestBirds);
    // Compares whole-object addresses, because the initializable interface and the plain one are
    // different types and may lie at different places within the same controller.
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Saga::IGuestBirdController>().get()),
              dynamic_cast<void*>(guestBirds.get()));
    auto collection = container->Resolve<T::Saga::IGuestBirdCollectionController>();
    ASSERT_TRUE(collection);
    EXPECT_EQ(dynamic_cast<void*>(container->Resolve<T::Saga::IGuestBirdCollection>().get()),
              dynamic_cast<void*>(collection.get()));
    EXPECT_TRUE(container->Resolve<T::Saga::IGuestBirdUnlocks>());
    auto gates = container->Resolve<T::Saga::IFeatureGateLocator>();
    ASSERT_TRUE(gates);
    // Pins the real gate locator of the saga map. Another implementation of the interface would
    // also resolve, but the features would then follow its answers and not the map.
    EXPECT_NE(dynamic_cast<T::Saga::FeatureGateLocator*>(gates.get()), nullptr) << "the saga map's gates";
    EXPECT_TRUE(container->Resolve<T::Saga::IFeatureUnlockTutorialController>());
    EXPECT_EQ(container->Resolve<T::Saga::ISagaMapInfoProvider>(),
              container->Resolve<T::Saga::PlayerSagaMapController>());
    EXPECT_EQ(container->Resolve<T::Saga::IFeatureUnlockData>(),
              container->Resolve<T::Saga::FeatureUnlockDataProvider>());
    EXPECT_TRUE(container->Resolve<T::Events::ILiveEventPlayerStatusAnalytics>());
    EXPECT_TRUE(std::dynamic_pointer_cast<T::Events::LiveEventPlayerStatusReporter>(
        container->Resolve<T::Events::ILiveEventPlayerStatusAnalytics>()));
    EXPECT_NE(std::dynamic_pointer_cast<T::Rewards::Screens::FeatherBonusController>(
                  container->Resolve<T::Rewards::Screens::IFeatherBonusController>()),
              nullptr);
    // The same request is made twice, and the pointers must match: the adapter is shared and not
    // built per request.
    EXPECT_EQ(container->Resolve<T::Hatchling::IHatchlingAdapter>(),
              container->Resolve<T::Hatchling::IHatchlingAdapter>());
}

namespace {

// The launch writes the status and the run states read it, so both must hold the same object. The
// test compares the container's instance with the provider interface and with the member inside
// the run-state services.
TEST_F(CompositionRootTests, TheRunSystemsStatusIsOneObjectTheLaunchAndTheRunStatesShare) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    auto status = container->Resolve<Run::RunSystemsStatus>();
    ASSERT_TRUE(status);
    EXPECT_EQ(std::dynamic_pointer_cast<Run::RunSystemsStatus>(container->Resolve<Run::IRunSystemsStatusProvider>()),
              status);
    // Reads the status out of the bundle that the run states receive. This catches a bundle filled
    // with its own status, which a look at the container alone would miss.
    EXPECT_EQ(std::dynamic_pointer_cast<Run::RunSystemsStatus>(
                  container->Resolve<GameStates::RunStateServices>()->RunSystems),
              status);
    EXPECT_TRUE(container->Resolve<GameStates::RunEntryPoint>());
    // The live events answer the guest-bird challenge before a run.
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::SmallPopups::EventPreRunPopupViews>(
        container->Resolve<GameStates::IPreRunPopupViews>()));
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::Branded::BrandedRunScreens>(container->Resolve<Run::IRunScreens>()));
}

TEST_F(CompositionRootTests, TheOnlineRefreshClaimsJetpackFoodAndTicketRewardsReachTheEvents) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    // The concrete claim is resolved first and kept, then the food interface is cast back to the
    // class and compared with it: one object serves both names.
    auto claim = container->Resolve<Events::JetpackRunEvent::JetpackRunRewardClaim>();
    ASSERT_TRUE(claim);
    EXPECT_EQ(std::dynamic_pointer_cast<Events::JetpackRunEvent::JetpackRunRewardClaim>(
                  container->Resolve<Events::IJetpackRunFoodClaim>()),
              claim);
    EXPECT_NE(std::dynamic_pointer_cast<Events::EventTickets::EventTicketEvents>(
                  container->Resolve<Events::IEventTicketEvents>()),
              nullptr);
    // The claim converts leftover tickets through the popup's factory, whose analytics logger finds its
    // services: a refused quantity fails in the mapper, not for want of analytics.
    auto conversions = container->Resolve<Events::EventTickets::IConvertEventTicketsPresenterFactory>();
    // ASSERT, because the factory is used next. Comparing the cast result with null also rejects
    // another implementation of the interface.
    ASSERT_NE(std::dynamic_pointer_cast<Events::EventTickets::ConvertEventTicketsPresenterFactory>(conversions),
              nullptr);
    try {
        // The quantity of 0 is deliberate: it gets past the lookup of the services and is then
        // refused. Had a service been missing, the call would have failed earlier with a different
        // message.
        conversions->Create(GameServer::Common::Models::Events::EventType::JetpackRun,
                            GameServer::Common::Models::Rewards::RewardQuantity({}, 0),
                            GameServer::Common::Models::Rewards::RewardSource::JetpackRun, 1);
        // Reached only if nothing was thrown. Without it a conversion that accepted 0 would leave
        // the test green, since the check of the message lives in the catch block.
        ADD_FAILURE() << "a conversion of nothing is refused";
    } catch (const std::exception& error) {
        // Compares the text and not the pointers. The message is what tells the expected refusal
        // from an error about missing services, so a change of its wording must be made here too.
        EXPECT_STREQ(error.what(), "Amount must be greater than 0");
    }
}

TEST_F(CompositionRootTests, ThePostRunPopupsServicesResolve) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    EXPECT_TRUE(container->Resolve<UI::IUICore>());
    EXPECT_TRUE(container->Resolve<UI::IConnectingPopupStack>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Online::IDetailedErrorResponseHandler>());
    EXPECT_TRUE(container->Resolve<GameStates::IEventManager>());
    EXPECT_TRUE(container->Resolve<Player::BackendPlayers::IEagleCoinsRepository>());
    EXPECT_TRUE(container->Resolve<Commons::ServerTime::IServerTime>());
    std::shared_ptr<Events::IBracketTournamentScoreSubmission> bracket;
    std::shared_ptr<Events::IEventResultScreens> eventScreens;
    std::shared_ptr<Competitive::IDailyScoreChallengeScreens> scoreScreens;
    std::shared_ptr<Events::IGameplayChallengeProgress> progress;
    // TryResolve reports a missing registration through its result and fills the variable on
    // success. The ASSERTs stop the test before an empty pointer is used in the comparisons and
    // the submission below.
    ASSERT_TRUE(container->TryResolve(bracket));
    ASSERT_TRUE(container->TryResolve(eventScreens));
    ASSERT_TRUE(container->TryResolve(scoreScreens));
    ASSERT_TRUE(container->TryResolve(progress));
    // The handlers take them from the service locator when they run.
    EXPECT_EQ(ServiceLocator<Events::IBracketTournamentScoreSubmission>::Service(), bracket);
    EXPECT_EQ(ServiceLocator<Events::IEventResultScreens>::Service(), eventScreens);
    // The locator comparison above shows that both lookups agree, but not on what. The cast adds
    // that they agree on the event's own screens.
    EXPECT_TRUE(std::dynamic_pointer_cast<Events::Gameplay::GameplayEventResultScreens>(eventScreens))
        << "the gameplay event's result screen, no longer a stand-in";
    EXPECT_EQ(ServiceLocator<Competitive::IDailyScoreChallengeScreens>::Service(), scoreScreens);
    EXPECT_TRUE(std::dynamic_pointer_cast<ScoreTournament::DailyScoreChallengeScreens>(scoreScreens))
        << "the bootcamp's result screens, no longer a stand-in";
    EXPECT_EQ(ServiceLocator<Events::IGameplayChallengeProgress>::Service(), progress);
    // The submission reaches the bracket tournament controller, which refuses a round that has
    // ended without sending it.
    auto submitted = bracket->SubmitScoreAsync({}, {}, {}, nullptr, 0);
    // The refusal is decided on the spot, so the task must already be complete when it is
    // returned. Checking this first means that reading the result below does not have to wait for
    // anything.
    ASSERT_TRUE(submitted.IsCompletedSuccessfully());
    EXPECT_FALSE(submitted.Result().Success);
    // Failure without an error response is the mark of a local refusal. A response here would mean
    // that the submission had gone out and the answer was an error.
    EXPECT_FALSE(submitted.Result().ErrorResponse.has_value());
}

// A live-event run (a bracket round's among them) is generated with the root scope's services: every
// member is there, and the card provider factory finds all the services the event's deck needs.
TEST_F(CompositionRootTests, TheEventRunPreparationServicesResolve) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    // The pointer is passed empty and filled by TryResolve. The next two checks cover separate
    // cases: the type is not registered, or it is registered but yields nothing.
    std::shared_ptr<GameStates::EventRunPreparationServices> preparation;
    ASSERT_TRUE(container->TryResolve(preparation));
    ASSERT_TRUE(preparation);
    EXPECT_TRUE(preparation->levelResources);
    EXPECT_TRUE(preparation->serverTime);
    EXPECT_TRUE(preparation->runConfigFactory);
    // The two generators are members that can be called, each giving a generator on demand. They
    // are asserted first because calling an empty one below would not be a plain test failure.
    ASSERT_TRUE(preparation->levelGenerator);
    ASSERT_TRUE(preparation->chapterGenerator);
    EXPECT_TRUE(preparation->levelGenerator());
    EXPECT_TRUE(preparation->chapterGenerator());
    ASSERT_TRUE(preparation->eventCardProviderFactory);
    // Builds a card provider from a default-constructed run info. The result matters only in that
    // it is not null, which shows that the factory found the services it needs.
    EXPECT_TRUE(preparation->eventCardProviderFactory(std::make_shared<GameStates::StartEventRunInfo>()));
}

// The run's entry point, the post-run popups' services and what they read of the service lookup
// are emptied with the root scope's other slots, so a later root scope serves its own.
TEST_F(CompositionRootTests, TheRunAndPostRunSlotsAreForgottenWithTheRootScope) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using namespace Brask::Tezra;
    ASSERT_TRUE(container->Resolve<GameStates::RunEntryPoint>());
    // A lambda, so that the slots are read anew at each call: once while the scope is in place and
    // once after it has been forgotten. The vector keeps the order of the list, so a mismatch
    // shows by its position which slot is wrong.
    const auto filled = [] {
        return std::vector<bool>{
            static_cast<bool>(ServiceLocator<GameStates::RunEntryPoint>::Service()),
            static_cast<bool>(ServiceLocator<Events::IBracketTournamentScoreSubmission>::Service()),
            static_cast<bool>(ServiceLocator<Events::IGameplayChallengeProgress>::Service()),
            static_cast<bool>(ServiceLocator<Events::IEventResultScreens>::Service()),
            static_cast<bool>(ServiceLocator<Competitive::IDailyScoreChallengeScreens>::Service()),
            static_cast<bool>(ServiceLocator<GameStates::IEventManager>::Service()),
            static_cast<bool>(ServiceLocator<UI::IUICore>::Service()),
            static_cast<bool>(ServiceLocator<UI::IConnectingPopupStack>::Service()),
            static_cast<bool>(ServiceLocator<Brask::Tezra::Online::IDetailedErrorResponseHandler>::Service()),
            static_cast<bool>(ServiceLocator<Player::BackendPlayers::IEagleCoinsRepository>::Service()),
        };
    };
    // The expected vector has ten entries, one for each slot listed in the lambda. Adding a slot
    // there means raising both counts to 11, or the comparison fails on length alone.
    EXPECT_EQ(filled(), std::vector<bool>(10, true)) << "the root scope serves them all";
    // The static resolver lets go of the scope before the slots are emptied. The local container
    // pointer still holds the scope at this point, so the empty slots seen below come from these
    // two calls and not from the scope's destruction.
    Commons::ServiceLocator::WireworkStaticResolver::SetRootScope(nullptr);
    ClientTests::ForgetRootScopeServices();
    EXPECT_EQ(filled(), std::vector<bool>(10, false)) << "none is kept from the scope that made it";
}

// Start-up has begun, the launch's override read is still to come: its swap over the level
// catalogue is already in the service locator, and it leaves with the root scope.
TEST_F(CompositionRootTests, TheLevelOverrideSwapIsInTheServiceLocatorUntilTheRootScopeEnds) {
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    using Brask::Tezra::Saga::ILevelOverrides;
    EXPECT_TRUE(ServiceLocator<ILevelOverrides>::Service());
    // Disposing ends the scope although the test still holds a pointer to it. The slot must be
    // emptied by that step itself, since the fixture's clean-up runs only after the check below.
    container->Dispose();
    EXPECT_FALSE(ServiceLocator<ILevelOverrides>::Service());
}

// Follows one reward from the reward system to the wallet: the system opens the pooled screen, the
// screen shows the gems, and the test presses on until the flow ends. It then checks that the
// screen is closed, the wallet has grown and no reward is left unclaimed.
TEST_F(CompositionRootTests, TheRewardSystemHandsGemsOutOnTheHandoutScreenTheUICorePools) {
    namespace Rewards = Brask::Tezra::Rewards;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    // An ASSERT inside a helper function only leaves the helper. This wrapper ends the test as
    // well, so nothing below runs with an empty container or core.
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));

    Rewards::Screens::IRewardHandoutScreen& handout =
        container->Resolve<Rewards::Screens::IRewardHandoutScreenProvider>()->GetOrSpawnRewardVisualizationScreen();
    // Asks the UI core for the screen directly, after the provider has already been asked. Both
    // must lead to the same pooled screen, or the test would press a button on a screen the
    // handout never uses.
    auto* screen =
        dynamic_cast<Rewards::Screens::GUIRewardVisualizationScreen*>(core->GetOrSpawnRewardVisualizationScreen());
    ASSERT_NE(screen, nullptr) << "the shipped template carries the reward presentation's screen";
    EXPECT_EQ(&screen->HandoutScreen(), &handout);
    EXPECT_FALSE(handout.IsOpen());

    auto system = container->Resolve<Rewards::IRewardSystem>();
    // The root scope's own player: the currency presenter's gems bar counts from its wallet.
    auto player = container->Resolve<Brask::Tezra::Player::IRewardPlayerController>();
    // Taken before the handout starts, so the final check compares a difference and does not
    // depend on how many gems a new player owns.
    const int32_t gemsBefore = player->GetWallet()->GetGems();
    auto gems = std::make_shared<Rewards::Classes::CurrencyReward>(
        5, RewardType::HardCurrency, false, player,
        container->Resolve<Brask::Tezra::Commons::Persistence::IPlayerDataStorageController>());
    // The shipped layout routes the gems to the currency visualization: an unrouted kind would log
    // "Missing RewardVisualization" and fail the test.
    auto shownThroughCurrency = [screen] {
        // Looks for a currency visualization that is active, not merely present: the screen may
        // hold one that is switched off, and that would not show that the gems were displayed.
        for (auto* made : screen->Visualizations()) {
            if (dynamic_cast<Rewards::UI::GUICurrencyRewardVisualization*>(made) != nullptr &&
                made->gameObject()->ActiveSelf())
                return true;
        }
        return false;
    };
    // The handout is a routine that advances with the engine's frames. Wrapping it as a task gives
    // the loop below a way to ask whether it has finished; the reward system itself is resolved
    // from the container, so it is the one the game uses.
    Runtime::Task<bool> given = RoutineHelper::RunRoutineAsTask(std::make_shared<Engine::Routine>(
        system->GiveRewards({gems}, RewardSource::Bundle, {}, -1,
                            std::make_shared<Rewards::DefaultRewardSource>(RewardSource::Bundle), true)));
    // Both flags collect what happens during the loop. The screen opens and closes within it, so
    // after the loop neither fact could be read from the screen any more.
    bool opened = false;
    bool currencyShown = false;
    // The limit of 200 frames at 0.05 s each allows 10 s of engine time. A handout that never ends
    // therefore stops the loop and fails at the check after it, instead of hanging the test.
    for (int frame = 0; frame < 200 && !given.IsCompleted(); ++frame) {
        opened = opened || handout.IsOpen();
        currencyShown = currencyShown || shownThroughCurrency();
        // Pressed in every frame in place of a player, since the handout does not go on by itself.
        // The state is sampled before the press, so a step that the press ends is still seen.
        screen->ContinuePressed();
        Frame(0.05);
    }
    // Must come before the wait: frames advance only through the loop above, so waiting for an
    // unfinished task here would have nothing to complete it.
    ASSERT_TRUE(given.IsCompleted());
    given.Wait();
    EXPECT_TRUE(opened);
    EXPECT_TRUE(currencyShown) << "the gems are shown by the currency visualization";
    EXPECT_FALSE(handout.IsOpen());
    EXPECT_FALSE(system->IsHandoutFlowInProgress());
    // The reward is worth 5 gems, so a wallet that began with 0 must now hold 5. A reward given
    // twice would show as 10, one that is only displayed as 0.
    EXPECT_EQ(player->GetWallet()->GetGems(), gemsBefore + 5);
    auto section = container->Resolve<
        Brask::Tezra::Commons::Persistence::IPersistentDataProvider<Rewards::Screens::PersistentRewardData>>();
    ASSERT_TRUE(section);
    // The saved list of rewards still to be claimed must be empty once the handout is over. An
    // entry left in it would mean that the gems counted as unclaimed although the wallet already
    // has them.
    EXPECT_TRUE(section->Value()->UnclaimedRewards.empty());
}

// Whether the handout visualization is of the class V.
template <class V>
bool IsVisualization(Brask::Tezra::Rewards::UI::IRewardHandoutVisualization* visualization) {
    // A null argument gives false and not an error, so a template that carries no visualization
    // component at all simply fails its check.
    return dynamic_cast<V*>(visualization) != nullptr;
}

// Each kind of the shipped handout layout reaches the visualization that reads its reward class.
TEST_F(CompositionRootTests, TheShippedHandoutLayoutRoutesEachKindToTheVisualizationThatReadsIt) {
    namespace Rewards = Brask::Tezra::Rewards;
    namespace Handout = Brask::Tezra::Rewards::UI;
    using Brask::Tezra::GameServer::Common::Models::Rewards::RewardType;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto* screen =
        dynamic_cast<Rewards::Screens::GUIRewardVisualizationScreen*>(core->GetOrSpawnRewardVisualizationScreen());
    ASSERT_NE(screen, nullptr);

    using Is = bool (*)(Handout::IRewardHandoutVisualization*);
    // The plus sign turns the lambda, which captures nothing, into a plain function pointer, so
    // that it fits the same table column as the template functions. Both casts must succeed: the
    // object is the currency visualization and also implements the interface through which
    // currency rewards are read.
    auto currency = +[](Handout::IRewardHandoutVisualization* v) {
        return dynamic_cast<Handout::GUICurrencyRewardVisualization*>(v) != nullptr &&
               dynamic_cast<Rewards::Screens::ICurrencyRewardVisualization*>(v) != nullptr;
    };
    // Seventeen kinds in all: the first ten share the currency visualization, the other seven each
    // have a class of their own. A kind routed to the wrong class would still find a row in the
    // layout, so the class is what has to be compared.
    const std::vector<std::pair<RewardType, Is>> expected = {
        {RewardType::HardCurrency, currency},
        {RewardType::ArenaTicket, currency},
        {RewardType::BirdKey, currency},
        {RewardType::Food, currency},
        {RewardType::FreeBirdToken, currency},
        {RewardType::TOFExpressTicket, currency},
        {RewardType::TOFEntryTicket, currency},
        {RewardType::EventCurrency, currency},
        {RewardType::ExtraBirdKey, currency},
        {RewardType::SagaEnergy, currency},
        {RewardType::BlackPearl, &IsVisualization<Handout::GUIBlackPearlRewardVisualization>},
        {RewardType::Spell, &IsVisualization<Handout::GUISpellRewardVisualization>},
        {RewardType::Feathers, &IsVisualization<Handout::GUIFeatherRewardVisualization>},
        {RewardType::EaglePoint, &IsVisualization<Handout::GUIEaglePointRewardVisualization>},
        {RewardType::Jackpot, &IsVisualization<Handout::GUIJackpotEggRewardVisualization>},
        {RewardType::FeatherFrenzyEvent, &IsVisualization<Handout::GUIFeatherFrenzyEventRewardVisualization>},
        {RewardType::BlackPearlPartyEvent, &IsVisualization<Handout::GUIBlackPearlEventRewardVisualization>},
    };
    for (const auto& [type, is] : expected) {
        // Adds the name of the kind to each failure in this pass. Without it, a failed check in
        // the loop would not tell which of the kinds it belongs to.
        SCOPED_TRACE(Runtime::EnumToString(type));
        const Rewards::Screens::RewardVisualizationContent* served = nullptr;
        // Takes the first row that lists the kind and stops there. If a kind stood in two rows,
        // only the earlier one would be examined.
        for (const auto& row : screen->m_rewardVisualization) {
            if (std::find(row.Types.begin(), row.Types.end(), type) != row.Types.end()) {
                served = &row;
                break;
            }
        }
        ASSERT_NE(served, nullptr) << "no row serves the kind";
        // Looks at the template's prototype and does not spawn the content, so the routing can be
        // checked for each kind without running a handout.
        Engine::GameObject* prototype = Engine::Templates::Prototype(served->ContentTemplate);
        ASSERT_NE(prototype, nullptr);
        EXPECT_TRUE(is(prototype->GetComponent<Handout::IRewardHandoutVisualization>()));
    }
}

// The gacha services are used from two sides: objects built by the container receive them, while
// screens look them up in the locator. The test checks that both sides get the same controller and
// the same shop.
TEST_F(CompositionRootTests, TheGachaShopAndItsLauncherResolveAndTheScreensFindTheGachaServicesInTheServiceLocator) {
    namespace Shop = Brask::Tezra::Gacha::UI;
    namespace Gachas = Brask::Tezra::Gachas;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Gachas::GachaController>();
    auto shop = container->Resolve<Shop::IGachaShopController>();
    auto launcher = container->Resolve<Shop::GachasPopupLauncher>();
    ASSERT_TRUE(controller);
    ASSERT_TRUE(shop);
    ASSERT_TRUE(launcher);
    EXPECT_EQ(container->Resolve<Shop::IGachaShopController>(), shop) << "one shop view for the application";
    EXPECT_EQ(ServiceLocator<Gachas::GachaController>::Service(), controller);
    EXPECT_EQ(ServiceLocator<Shop::IGachaShopController>::Service(), shop);
    // Only the presence of the launcher is checked here, unlike the controller and the shop above,
    // which must also be the container's own objects.
    EXPECT_TRUE(ServiceLocator<Shop::GachasPopupLauncher>::Service()) << "the start-screen button's launcher";
    auto home = container->Resolve<Brask::Tezra::Social::PlatformScreens::IGachaPopupLauncher>();
    ASSERT_TRUE(home) << "the home screen's gacha button has a launcher";
    EXPECT_NE(dynamic_cast<Brask::Tezra::Bootstrap::HomeGachaPopupLauncher*>(home.get()), nullptr);
    auto food = ServiceLocator<Brask::Tezra::Rewards::Screens::IGachaOpeningFood>::Service();
    ASSERT_TRUE(food);
    // The food drop is published under an interface that belongs to the reward screens. Casting it
    // back to the controller shows that it is the object resolved above, so the card table sees
    // the food of the gacha being opened.
    EXPECT_EQ(dynamic_cast<Gachas::GachaController*>(food.get()), controller.get())
        << "the card table reads the controller's food drop";
}

// Plays through the drop-rate button: the call puts a popup on the core's full-screen stack and
// returns an operation, which must stay open as long as the popup does and finish after it closes.
TEST_F(CompositionRootTests, TheGachaCardsDropRateButtonShowsTheDropRatePopupUntilItCloses) {
    namespace Shop = Brask::Tezra::Gacha::UI;
    namespace Gachas = Brask::Tezra::Gachas;
    std::shared_ptr<Runtime::DI::LifetimeScope> container;
    std::shared_ptr<Brask::Tezra::UI::UICore> core;
    ASSERT_NO_FATAL_FAILURE(BuildScopeWithUIRoot(container, core));
    auto controller = container->Resolve<Gachas::GachaController>();
    ASSERT_TRUE(controller);
    // The loot table may not be there yet in a scope that has just been built. It is set up only
    // if absent, so a controller that start-up has already initialised is not initialised twice.
    if (!controller->LootTable()) controller->Init();
    Brask::Tezra::UI::IFullScreenPopupStack* stack = core->GetFullScreenPopupStack();
    ASSERT_NE(stack, nullptr);

    // The services are gathered from the locator's slots at the moment of this call, so the scope
    // has to be built first; gathered earlier, the hooks would have nothing to bind to.
    Shop::GachaShopServices services = Shop::GachaShopServices::FromServiceLocator();
    ASSERT_TRUE(services.ShowDropRates) << "the card's drop-rate button is bound";
    auto operation = services.ShowDropRates(Brask::Tezra::Rewards::Screens::GachaType::Premium);
    ASSERT_TRUE(operation);
    // The popup is expected on top of the stack right after the call, with no frame in between.
    // The cast fails for an empty stack as well as for another popup on top.
    auto* popup = dynamic_cast<Gachas::GUIGachasDropRatePopup*>(stack->Peek());
    ASSERT_NE(popup, nullptr);
    // Two frames pass first, so that an operation which ended by itself on the next update would
    // be noticed. It must still be unfinished, since nobody has closed the popup.
    Frames(2);
    EXPECT_FALSE(operation->HasFinished()) << "the card's layer waits while the drop rates show";
    popup->Back();
    // Closing is not expected to be immediate. The 20 frames, 2 s at the default step of 0.1 s,
    // give the popup time to leave before the operation is checked.
    Frames(20);
    EXPECT_TRUE(operation->HasFinished());
}

// Two lifetimes stand side by side: the factory adapter is one object for the application, while
// the data provider is made for each request. Swapping the two registrations would fail both
// comparisons.
TEST_F(CompositionRootTests, TheHatShopsEvolutionPurchaseAndMoreOptionsLauncherAreBuiltFromTheirCollaborators) {
    namespace Evolution = Brask::Tezra::Costumes::Evolution;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto adapter = container->Resolve<Evolution::IEvolutionDirectPurchaseFactoryAdapter>();
    ASSERT_TRUE(adapter);
    EXPECT_EQ(adapter, container->Resolve<Evolution::IEvolutionDirectPurchaseFactoryAdapter>());
    auto data = container->Resolve<Evolution::IEvolutionDirectPurchaseDataProvider>();
    ASSERT_TRUE(data);
    // The first provider is still held, so the second cannot be given the same address by chance.
    // A shared provider would carry the data of one purchase into the next.
    EXPECT_NE(data, container->Resolve<Evolution::IEvolutionDirectPurchaseDataProvider>()) << "anew per request";
    EXPECT_TRUE(container->Resolve<Brask::Tezra::HatShop::MoreOptionsPopup::HatShopMoreOptionsLauncher>());
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Events::IEventShopEvolutionConfirmationViewFactory>());
}

// Looks inside the opener at the services it passes on to its popup flow. An opener that resolves
// can still hand over an empty hook, and that would show only when the popup opens.
TEST_F(CompositionRootTests, TheMiniMetaOpenerIsBuiltFromTheContainersServicesAndReachesTheServiceLocator) {
    namespace MiniMeta = Brask::Tezra::Events::MiniMeta;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto opener = std::dynamic_pointer_cast<MiniMeta::MiniMetaEventPopupOpener>(
        ServiceLocator<MiniMeta::IMiniMetaEventPopupOpener>::Service());
    ASSERT_TRUE(opener);
    EXPECT_EQ(container->Resolve<MiniMeta::IMiniMetaEventPopupOpener>(), opener);
    // The slot can be emptied this early because the local pointer keeps the opener alive. The
    // checks below no longer read the opener from the locator.
    ServiceLocator<MiniMeta::IMiniMetaEventPopupOpener>::SetService(nullptr);
    MiniMeta::MiniMetaEventPopupFlowServices flow = opener->FlowServices();
    // Both members are things the flow calls, so the check is that they are set. Neither is
    // invoked here.
    EXPECT_TRUE(flow.FindTracker && flow.CreatePopup);
    // This and the next two checks compare with the container's instances, because the popup has
    // to share the clock, the events and the reward system with the rest of the client. Presence
    // alone would also accept private copies.
    EXPECT_EQ(flow.ViewModel.ServerTime, container->Resolve<Brask::Tezra::Commons::ServerTime::IServerTime>());
    EXPECT_EQ(flow.ViewModel.Events, container->Resolve<Brask::Tezra::Events::EventController>());
    EXPECT_EQ(flow.ViewModel.RewardSystem, container->Resolve<Brask::Tezra::Rewards::IRewardSystem>());
    EXPECT_TRUE(flow.ViewModel.EventManager && flow.ViewModel.RewardConverter && flow.ViewModel.Storage);
    ASSERT_TRUE(flow.ViewModel.FetchPlayers && flow.ViewModel.LocalPlayerId && flow.ViewModel.LocalUser &&
                flow.ViewModel.Wallet);
}

// The controller must be one object for repeated requests and for the locator, since progress held
// in one instance would be unknown to another.
TEST_F(CompositionRootTests, TheTowerControllerIsOneInstanceOnTheServiceLocator) {
    namespace Tower = Brask::Tezra::RezidEdUrereru;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Tower::IRezidEdUrereruController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(container->Resolve<Tower::IRezidEdUrereruController>(), controller);
    EXPECT_EQ(ServiceLocator<Tower::IRezidEdUrereruController>::Service(), controller);
    ServiceLocator<Tower::IRezidEdUrereruController>::SetService(nullptr);
}

// One long walk over a single controller, and its steps build on each other: the season number set
// near the beginning is read again by the analytics check much later. Moving or removing a step
// can therefore break a check that looks unrelated.
TEST_F(CompositionRootTests, TheTournamentControllerServesTheEagleShopAndTheSessionFlag) {
    namespace Bootcamp = Brask::Tezra::ScoreTournament;
    using ShopView = Brask::Tezra::Store::Competitive::IScoreTournamentController;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto controller = container->Resolve<Bootcamp::IScoreTournamentController>();
    ASSERT_TRUE(controller);
    EXPECT_EQ(container->Resolve<Bootcamp::IScoreTournamentController>(), controller);
    auto located = ServiceLocator<ShopView>::Service();
    ASSERT_TRUE(located);
    // Before a season is set the store's view reports 0. Reading it first shows that the 7 seen
    // below comes from the call in between and was not there from the start.
    EXPECT_EQ(located->CurrentSeasonId(), 0);
    Brask::Tezra::GameServer::Common::Models::Tournaments::ScoreTournamentSeason season;
    season.Id = 7;
    // The season is set through the bootcamp's interface and read through the store's. Seeing 7
    // there proves that the two share their state, which neither resolve could show by itself.
    controller->SetCurrentSeason(season);
    EXPECT_EQ(located->CurrentSeasonId(), 7);
    ServiceLocator<ShopView>::SetService(nullptr);

    // The backend session's refresh flag lands on the same controller.
    auto flag = container->Resolve<Brask::Tezra::Competitive::IScoreTournamentActionable>();
    ASSERT_TRUE(flag);
    EXPECT_FALSE(controller->IsScoreTournamentActionable());
    // The same method as for the season: false before, set through the session's interface, true
    // when read from the controller. With two objects the second reading would still be false.
    flag->SetIsScoreTournamentActionable(true);
    EXPECT_TRUE(controller->IsScoreTournamentActionable());

    // The rule-breaking extra cards read the tournament dates from the bootcamp's provider.
    auto information = container->Resolve<Brask::Tezra::Competitive::ITournamentInformationProvider>();
    ASSERT_TRUE(std::dynamic_pointer_cast<Bootcamp::TournamentInformationProvider>(information));
    // The season set above carries only a number, so the provider must still report no start date
    // and no active tournament.
    EXPECT_FALSE(information->GetCurrentTournamentStartDate());
    EXPECT_FALSE(information->IsCurrentTournamentActive());

    // The extra cards are the bootcamp's: one inventory behind every port, also the score runs' cards.
    auto inventory = container->Resolve<Bootcamp::ExtraCardInventory>();
    ASSERT_TRUE(inventory);
    EXPECT_EQ(std::dynamic_pointer_cast<Bootcamp::ExtraCardInventory>(
                  container->Resolve<Brask::Tezra::Competitive::IReadOnlyExtraCardInventory>()),
              inventory);
    // The score runs take their cards from the run-state bundle. It must point to the same
    // inventory, or cards won in the bootcamp would be missing from the deck of the run.
    EXPECT_EQ(container->Resolve<Brask::Tezra::GameStates::RunStateServices>()->ExtraCards, inventory);
    auto rewardController = container->Resolve<Brask::Tezra::Competitive::IExtraCardRewardController>();
    ASSERT_TRUE(std::dynamic_pointer_cast<Bootcamp::ExtraCardRewardController>(rewardController));
    // The two interfaces are different types, so both sides are cast to the controller's class
    // before they are compared.
    EXPECT_EQ(std::dynamic_pointer_cast<Bootcamp::ExtraCardRewardController>(
                  container->Resolve<Brask::Tezra::Competitive::IRuleBreakingExtraCardInventory>()),
              std::dynamic_pointer_cast<Bootcamp::ExtraCardRewardController>(rewardController));
    EXPECT_TRUE(std::dynamic_pointer_cast<Bootcamp::ExtraCardSpriteHelper>(
        container->Resolve<Brask::Tezra::Competitive::IExtraCardSpriteHelper>()));
    auto panelPresenter = container->Resolve<Bootcamp::ICardPanelPresenter>();
    ASSERT_TRUE(std::dynamic_pointer_cast<Bootcamp::CardPanelPresenter>(panelPresenter));
    // Its time label is set again every second while it holds a view.
    class TimeView final : public Bootcamp::IExtraCardPanelView {
    public:
        // Counts only the calls that set the time label; the view's other methods are empty
        // because the presenter calls them too but this check does not use them.
        int times = 0;
        void SetOnCardPressed(CardPressed) override {}
        void SetActive(bool) override {}
        void SetHeader(const std::string&) override {}
        void SetTime(const std::string&) override { ++times; }
        void SetCardView(Brask::Tezra::GameServer::Common::Models::Rewards::ExtraCardSource, const std::string&, bool,
                         bool, bool, bool, bool) override {}
        void SetCardsVisibility(bool) override {}
        void SetHintVisibility(bool) override {}
        void SetHint(const std::string&) override {}
    };
    auto timeView = std::make_shared<TimeView>();
    panelPresenter->Init(timeView);
    // Init itself sets the label once, so the view does not stay blank until the first tick. This
    // first call is part of the count that follows.
    EXPECT_EQ(timeView->times, 1);
    Frames(25);
    // 25 frames of 0.1 s make 2.5 s. One call from Init plus the ticks after 1 s and 2 s gives 3,
    // and at least is used so that an additional update does no harm.
    EXPECT_GE(timeView->times, 3) << "2.5 s of ticks";
    // Ends the presenter's hold on the view. The count is saved right after it, and the 15 frames
    // that follow are 1.5 s, long enough for one more tick to show if the presenter were still
    // running.
    panelPresenter->Terminate(timeView);
    const int ticked = timeView->times;
    Frames(15);
    EXPECT_EQ(timeView->times, ticked);

    // The reward factories build eagle coin rewards through the bootcamp's class.
    auto eagleCoins = container->Resolve<Brask::Tezra::Competitive::IEagleCoinRewardClass>();
    ASSERT_TRUE(eagleCoins);
    auto reward =
        eagleCoins->Create(2, std::nullopt, Brask::Tezra::GameServer::Common::Models::Rewards::RewardSource::MailBox);
    // The interface returns the reward by its general type, so the cast shows which class built
    // it. The amount of 2 must come through unchanged.
    ASSERT_TRUE(std::dynamic_pointer_cast<Bootcamp::EagleCoinReward>(reward));
    EXPECT_EQ(reward->Amount(), 2);

    // A run start reaches the run generation with the live events' recipe: the shipped Meadow
    // theme generates the whole run, which goes to the run entry (removed here: nothing is played).
    using Entry = ServiceLocator<Brask::Tezra::GameStates::RunEntryPoint>;
    // Keeps the run entry and then empties its slot for the length of the call below. The
    // generation then runs as in the game, but its result has no entry to start a run with.
    auto entry = Entry::Service();
    Entry::SetService(nullptr);
    Brask::Tezra::GameServer::Common::Models::Shared::RunSettings settings;
    // Fixed settings make the generated run the same each time: one theme, one terrain seed and
    // room numbers of 2 and 2. A failure can therefore be repeated.
    settings.Themes = {"Meadow"};
    settings.TerrainSeeds = {326820437};
    settings.NumRooms = decltype(settings.NumRooms)(2, 2);
    std::string failure;
    try {
        // An exception is caught and kept as text, so that the run entry is put back in either
        // case. Checking inside the try block could leave the slot empty for the rest of the test.
        controller->StartTournamentRun(settings, 0, 0, std::nullopt, {1, 2}, ::Runtime::DateTime::UnixEpoch());
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Entry::SetService(entry);
    // Comparing with the empty text, instead of testing a flag, prints the message of the
    // exception when the generation fails.
    EXPECT_EQ(failure, "");

    // The bootcamp's free play is made from the services the start-up locates.
    EXPECT_EQ(ServiceLocator<Bootcamp::IScoreTournamentController>::Service(), controller);
    // Compares with the presenter already resolved above: the lobby's panel looks in the locator
    // and must find the one whose ticks were just tested.
    EXPECT_EQ(ServiceLocator<Bootcamp::ICardPanelPresenter>::Service(), panelPresenter)
        << "the lobby's extra-card panel finds its presenter";
    auto freePlay = Bootcamp::AQBFreePlayControllerFactory::Create(Bootcamp::AQBPlayServices::Located());
    ASSERT_TRUE(freePlay);
    // The free play depends on the leaderboard, where a fresh scope has no entry. Having played
    // would have to turn this answer, so the check must stay in a state without results.
    EXPECT_TRUE(freePlay->HasFreePlayAvailable()) << "no leaderboard entry yet: the first play is free";

    // The frame levelling-up reports through the bootcamp's analytics.
    auto frameAnalytics = ServiceLocator<Brask::Tezra::Competitive::IAqbFrameAnalytics>::Service();
    ASSERT_TRUE(std::dynamic_pointer_cast<Bootcamp::AQBAnalytics>(frameAnalytics));
    // The 7 is the season set near the start of this test. It shows that the analytics reads the
    // current season from the same controller and keeps no number of its own.
    EXPECT_EQ(frameAnalytics->CurrentSeasonNumber(), 7);
    {
        // It names the player by the game server's id, not by the account's customer id.
        auto identity = ServiceLocator<Brask::Tezra::Player::ILocalPlayerIdentity>::Service();
        auto account = ServiceLocator<Brask::Tezra::Player::IPlayerController>::Service();
        // Both slots are filled with fakes, not only the identity. If the analytics read the
        // account by mistake, it would get an answer there too, and the comparison below would
        // show the difference.
        ServiceLocator<Brask::Tezra::Player::ILocalPlayerIdentity>::SetService(
            std::make_shared<Bootcamp::Testing::FakeLocalIdentity>());
        ServiceLocator<Brask::Tezra::Player::IPlayerController>::SetService(
            std::make_shared<Bootcamp::Testing::FakeCustomerAccount>());
        // The id is read into a variable while the fakes are in place, and the check waits until
        // both slots hold their former content again. The rest of the test needs the real
        // services.
        const std::string playerId = frameAnalytics->PlayerId();
        ServiceLocator<Brask::Tezra::Player::ILocalPlayerIdentity>::SetService(identity);
        ServiceLocator<Brask::Tezra::Player::IPlayerController>::SetService(account);
        EXPECT_EQ(playerId, "player-7");
    }
    EXPECT_TRUE(container->Resolve<Brask::Tezra::Competitive::IBootcampLiveEventIds>());
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::Competitive::ICoinRushTexts>::Service());
    // A new player's next guest-bird key lies ahead on the saga map.
    auto keys = ServiceLocator<Brask::Tezra::Competitive::IGuestBirdKeyLocation>::Service();
    ASSERT_TRUE(keys);
    EXPECT_FALSE(keys->NextGuestBirdKeyLocation().empty());
    {
        // The duel tab's retry ticket is confirmed with the bracket tournament's texts.
        auto retry = ServiceLocator<Brask::Tezra::Competitive::IBracketRetryConfirmation>::Service();
        ASSERT_TRUE(retry);
        // The asset key tells which texts the confirmation uses. A strategy with another key would
        // still open a popup, but with the wording of a different event.
        EXPECT_EQ(retry->CreateRetryStrategy()->AssetKey(), "BracketTournament");
    }

    // The lobby screen's outside hooks are answered by what the start-up locates.
    const Bootcamp::GUIDailyScoreChallengeLobby::Services lobby =
        Bootcamp::GUIDailyScoreChallengeLobby::Services::FromServiceLocator();
    // Each of the hooks checked from here on is something the lobby calls later, so the test only
    // asks whether it is set. An unset one would otherwise come to light only when a player uses
    // that part of the screen.
    EXPECT_TRUE(lobby.Flow.ReadDirectorFlag && lobby.Flow.WriteDirectorFlag);
    EXPECT_TRUE(lobby.Flow.ShowError);
    EXPECT_TRUE(lobby.Flow.OnSeasonClaimStarted);
    EXPECT_TRUE(lobby.Flow.FormatDuration);
    EXPECT_TRUE(lobby.Tabs.ClanLeaderboardEnabled);
    // The two gem hooks belong together: one reads the balance and the other spends from it. They
    // are checked as a pair, since an entry that can show a price but not charge it is of no use.
    EXPECT_TRUE(lobby.RunEntry.Gems && lobby.RunEntry.ConsumeGems);
    EXPECT_TRUE(lobby.RunEntry.ShowSpendingConfirmation);
    EXPECT_TRUE(lobby.RunEntry.OpenGemShop);
    EXPECT_TRUE(lobby.RunEntry.UsePsaConsent);
    EXPECT_TRUE(lobby.RunEntry.SaveToLocalStorage);
    EXPECT_TRUE(lobby.RunEntry.SendInventoryChange);
    EXPECT_TRUE(lobby.RunEntry.SetPlayedOnce);
    // The play badge's presenter comes from the located badge layer.
    EXPECT_TRUE(ServiceLocator<Brask::Tezra::StartScreen::INotificationBadgePresenterFactory>::Service());
}

// Goes beyond resolving and has the factory build a card, because the factory can be present while
// the template it needs is not mapped.
TEST_F(CompositionRootTests, TheTowerCardFactoryIsOnTheServiceLocatorAndBuildsTheShippedCard) {
    namespace Tower = Brask::Tezra::RezidEdUrereru;
    Brask::Tezra::Bootstrap::RegisterSceneComponents();
    // The UI is initialised before the scope is built, in the same order as in the fixture's
    // helper for the UI root.
    Brask::Tezra::UI::UI::Initialize();
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto factory = container->Resolve<Tower::IGUIMadnessCardFactory>();
    ASSERT_TRUE(factory);
    EXPECT_EQ(ServiceLocator<Tower::IGUIMadnessCardFactory>::Service(), factory);
    std::shared_ptr<Tower::GUIMadnessCard> card = factory->Create(nullptr);
    ASSERT_TRUE(card) << "the card template is mapped";
    // The card is a component, so it must also be attached to a game object. A card without one
    // could not be placed on the screen.
    EXPECT_NE(card->GameObject(), nullptr);
    ServiceLocator<Tower::IGUIMadnessCardFactory>::SetService(nullptr);
}

// The game states are registered as a list under one common type, and the state machine finds them
// by key. The test picks out the lobby's key and demands the real class and exactly one entry.
TEST_F(CompositionRootTests, TheGameStatesHoldTheBootcampLobbyAsStateFifteen) {
    using GameStateKey = ::Code::System::GameState;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    int lobbies = 0;
    for (const auto& state : container->ResolveAll<Brask::Tezra::GameStates::State<GameStateKey>>()) {
        // States with other keys are passed over. The count is raised before the class is checked,
        // so a lobby of the wrong class still counts and fails only on its class.
        if (state->StateKey() != GameStateKey::DailyScoreChallengeLobby) continue;
        ++lobbies;
        EXPECT_TRUE(std::dynamic_pointer_cast<Brask::Tezra::ScoreTournament::DailyScoreChallengeLobbyState>(state));
    }
    // 0 means that no state answers to the key, and 2 that two of them compete for it. The loop
    // alone would pass silently with no lobby at all, so this check is needed.
    EXPECT_EQ(lobbies, 1);

    // The lobby's frame reaches the eagle shop through the located fetch.
    auto shop = container->Resolve<Brask::Tezra::ScoreTournament::IEagleShopFetch>();
    ASSERT_TRUE(shop);
    // The lobby's frame is not built by the container and takes the fetch from the locator, which
    // must hold the same object.
    EXPECT_EQ(ServiceLocator<Brask::Tezra::ScoreTournament::IEagleShopFetch>::Service(), shop);
    ServiceLocator<Brask::Tezra::ScoreTournament::IEagleShopFetch>::SetService(nullptr);
}

// Works like the bootcamp lobby's test, and adds that the state has been given its player-support
// handler.
TEST_F(CompositionRootTests, TheGameStatesHoldTheClanLobbyAsStateEight) {
    using GameStateKey = ::Code::System::GameState;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    int lobbies = 0;
    for (const auto& state : container->ResolveAll<Brask::Tezra::GameStates::State<GameStateKey>>()) {
        if (state->StateKey() != GameStateKey::ClanLobby) continue;
        ++lobbies;
        auto lobby = std::dynamic_pointer_cast<Brask::Tezra::Social::ClanLobbyState>(state);
        // An ASSERT in spite of the loop, because the state is used in the next checks. A state of
        // another class under this key ends the test here.
        ASSERT_TRUE(lobby);
        EXPECT_TRUE(lobby->PlayerSupport()) << "the report button opens the player support";
        // The handler must be the container's own. The support session is then the same one
        // whether it is opened from the clan lobby or from elsewhere.
        EXPECT_EQ(lobby->PlayerSupport(), container->Resolve<Brask::Tezra::Analytics::IPlayerSupportHandler>());
    }
    // Needed because the checks in the loop run only for a matching state; with none registered,
    // nothing above would have failed.
    EXPECT_EQ(lobbies, 1);
}

// Covers the consent service's two lifetimes. The container makes a new one for each request,
// while the locator keeps one until the session is reset and must then be given another.
TEST_F(CompositionRootTests, ConsentSupportAndCriteriaServicesResolveFromTheirFeatures) {
    namespace Compliance = Brask::Tezra::Backend::Compliance;
    namespace Analytics = Brask::Tezra::Analytics;
    auto container = BuildRootScope();
    ASSERT_TRUE(container);
    auto first = container->Resolve<Compliance::ITcfService>();
    ASSERT_TRUE(first);
    EXPECT_NE(container->Resolve<Compliance::ITcfService>(), first) << "a new service for each screen";
    auto located = ServiceLocator<Compliance::ITcfService>::Service();
    EXPECT_TRUE(std::dynamic_pointer_cast<Compliance::TcfService>(located))
        << "the options screen and the start-up's consent actions read it there";
    // The located service is neither of those handed out by the container so far. The variable
    // still holds the first one, so the two addresses can be told apart.
    EXPECT_NE(located, first);
    // The options bundle must read the slot and not keep a service of its own. The same comparison
    // is made again after the reset, where a stored copy would be the outdated one.
    EXPECT_EQ(Brask::Tezra::StartScreen::OptionsServices::Current().Tcf, located);
    // A session reset disposes the session the located service makes its consents over.
    auto hub = container->Resolve<Brask::Tezra::Commons::Vantor::TEZRACloud>();
    // Replaces the session in the running scope. Whatever listens to the reset has to renew the
    // located consent service within this call, since the slot is read again immediately and no
    // frame passes.
    hub->ResetSessionService(hub->GetNewSessionService());
    auto renewed = ServiceLocator<Compliance::ITcfService>::Service();
    EXPECT_TRUE(std::dynamic_pointer_cast<Compliance::TcfService>(renewed));
    // The old service is still held by the local variable, so the new one cannot have taken over
    // its address; different pointers do mean different objects.
    EXPECT_NE(renewed, located) << "a new service over the new session";
    EXPECT_EQ(Brask::Tezra::StartScreen::OptionsServices::Current().Tcf, renewed);
    EXPECT_TRUE(container->Resolve<Analytics::ITrackingAuthorizationAdapter>());
    EXPECT_TRUE(container->Resolve<Analytics::IVantorBrowserAdapter>());
    auto support = container->Resolve<Analytics::IPlayerSupportHandler>();
    ASSERT_TRUE(support);
    EXPECT_FALSE(support->IsEnabled()) << "no support library off Android";
    // With support switched off the session must still return an operation, and one that is
    // already finished. A caller that waits for it then goes on at once instead of waiting for
    // something that never starts.
    EXPECT_TRUE(support->StartSession()->HasFinished());
    auto options = ServiceLocator<Brask::Tezra::StartScreen::OptionsServices>::Service();
    // The bundle is tested before its members, and evaluation stops at the first false part, so an
    // empty slot is not dereferenced. The two hooks are called below and must therefore be set.
    ASSERT_TRUE(options && options->PlayerSupportEnabled && options->StartPlayerSupport);
    EXPECT_FALSE(options->PlayerSupportEnabled());
    EXPECT_TRUE(options->StartPlayerSupport()->HasFinished());
    EXPECT_EQ(ServiceLocator<Analytics::IPlayerSupportHandler>::Service(), support)
        << "the bootcamp lobby finds the handler there";
    auto criteria = std::dynamic_pointer_cast<Brask::Tezra::Commons::Vantor::CustomCriteriaServiceAdapter>(
        container->Resolve<Brask::Tezra::Commons::Vantor::ICustomCriteriaService>());
    // The cast was made when the service was resolved, so an empty pointer here stands for two
    // cases: nothing registered, or a class other than the adapter.
    EXPECT_TRUE(criteria) << "the adapter the season pass's initializer gives its criteria service";
}

}  // namespace
