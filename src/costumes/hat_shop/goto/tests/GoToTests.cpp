/*
 * Checks where a hat card's go-to leads: which action and availability the factory picks for a set
 * of locations, and what the actions do when run. The fakes stand in for the services and record
 * the calls they get, while the popup stack comes from a real UI core, so that closing takes
 * simulated frames. The fixture holds one shared instance of most fakes, hands them to the actions
 * or to the service locator, and gathers raised events as text in a log. A test usually runs an
 * action, checks that nothing has happened too early, advances the frames or completes a pending
 * task by hand, and then reads the records.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <vector>

#include "backend/compliance/FeatureAccess.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/commons/system/GameStateChangeEventArgs.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "bootstrap/testing/FakeDebugLogger.h"
#include "commons/system/ServiceLocator.h"
#include "competitive/aquilor/DailyScoreChallengeLauncher.h"
#include "costumes/hat_shop/AdventureHatEventProvider.h"
#include "costumes/hat_shop/goto/CostumePurchaseCardActionFactory.h"
#include "costumes/hat_shop/goto/GoToActions.h"
#include "costumes/hat_shop/goto/GoToHandler.h"
#include "costumes/ports/events/EventShopViewLauncher.h"
#include "costumes/ports/events/GameplayTileCostumeAvailability.h"
#include "costumes/ports/events/PowerGrindLaunch.h"
#include "game/orchestration/root/Game.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/ports/saga/FeatureGates.h"
#include "player/sections/competitive/config/ArenaConfiguration.h"
#include "player/sections/costumes/config/CallToActionConfiguration.h"
#include "rewards/screens/gacha/GUIGachasPopupButton.h"
#include "rewards/tests/FakeGameData.h"
#include "runtime/Exception.h"
#include "server/model/events/Event.h"
#include "server/model/events/EventConfigurations.h"
#include "server/model/events/GameplayEventConfigurations.h"
#include "server/model/events/PowerGrindEventConfiguration.h"
#include "shell/startup/EventPopupActions.h"
#include "social/mailbox/GoToAdventurePopup.h"
#include "testing/ExpectLoggedErrors.h"
#include "tower_of_fortune/glue/launch/RezidEdUrereruLaunch.h"
#include "ui/core/UIOperation.h"
#include "ui/ports/shell/StartScreenActions.h"
#include "ui/testing/FakeUICore.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::GoTo {
namespace {

namespace Models = ::Brask::Tezra::GameServer::Common::Models::Events;
using HatShop::CostumePurchase::CostumeLocationType;

// Builds a running event with a default-constructed configuration. The typed event is only
// scaffolding: its base part is copied into a plain Event, so the result's dynamic type is Event
// and code under test has to get at the configuration through it.
template <class C>
Events::LiveEventPtr GoToTestsEvent(Models::EventType type) {
    Models::TypedEvent<C> typed;
    // A fresh id for each call lets tests tell two events of the same type apart, as the adventure
    // tests do when they compare ids.
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = type;
    typed.SetConfiguration(std::make_shared<C>());
    return std::make_shared<Models::Event>(static_cast<const Models::Event&>(typed));
}

// Running events, each marked whether it is in its grace period.
class GoToTestsEvents final : public Events::IEventController {
public:
    // Nothing in these tests raises this event; it exists because the interface has to return a
    // reference to something that outlives the call.
    Runtime::EventSource<>& OnRefreshEventsCompleted() override { return refreshed; }
    std::shared_ptr<Events::ITofCostumeEventData> GetTofCostumeEventData(const Events::LiveEvent&) override {
        return nullptr;
    }
    std::shared_ptr<Events::IEventController> CreateEventController(
        const Player::TEZRAUser&, std::shared_ptr<Player::IGameDataProvider>,
        std::shared_ptr<Brask::Frameworks::Assets::IAssetLoader>) override {
        return nullptr;
    }
    // The flag is true for an event in its grace period. The order matters, since callers that
    // want the first running event get the earliest match in this list.
    std::vector<std::pair<Events::LiveEventPtr, bool>> events;
    Runtime::Event<> refreshed;

protected:
    // Filters in list order, asking for the type first and the grace period second. With {inGrace,
    // true} and {open, false}, a query that excludes the grace period yields only the second
    // event; one that includes it yields both.
    std::vector<Events::LiveEventPtr> GetRunningEventsWhere(
        const std::function<bool(const Events::LiveEvent&)>& isOfType, bool includeGracePeriod) override {
        std::vector<Events::LiveEventPtr> matching;
        for (const auto& [event, inGrace] : events)
            if (isOfType(*event) && (includeGracePeriod || !inGrace)) matching.push_back(event);
        return matching;
    }
};

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Needed only to construct the availability factory. The tests look at the type of the chosen
// availability and do not ask it for an answer, so the values here decide nothing.
class GoToTestsAccess final : public Backend::Compliance::IFeatureAccessController {
public:
    bool HasAccess(const std::string&) override { return true; }
    bool IsFeatureActive() override { return false; }
};

class GoToTestsGates final : public Saga::IFeatureGateLocator {
public:
    // No gate for any feature; like the access fake, it merely fills a constructor parameter of
    // the availability factory.
    std::shared_ptr<Saga::IFeatureGate> GetGate(FeatureUnlock::FeatureUnlock) override { return nullptr; }
};

class GoToTestsShopLauncher final : public Events::IEventShopViewLauncher {
public:
    // Keeps the pointer itself, so a test can check by identity which event was opened.
    void Open(Events::LiveEventPtr currencyEvent) override { opened.push_back(std::move(currencyEvent)); }
    std::vector<Events::LiveEventPtr> opened;
};

class GoToTestsBootcamp final : public Competitive::IDailyScoreChallengeLauncher {
public:
    bool IsDailyScoreUnlocked() override { return true; }
    // Records the origin before it may fail, so failing calls are counted too. This is no
    // coroutine: the exception leaves the call itself and not a returned task, which makes the
    // action cope with a launcher that throws before there is anything to await.
    Runtime::Task<void> GoToDailyScoreChallengeAsync(Engine::Transform* origin) override {
        origins.push_back(origin);
        if (fails) throw Runtime::InvalidOperationException("bootcamp closed");
        return done.Task();
    }
    std::vector<Engine::Transform*> origins;
    bool fails = false;
    // Stays pending until a test sets the result, which shows whether the action waits for the
    // launcher or returns early.
    Runtime::TaskCompletionSource<void> done;
};

using Brask::Tezra::Commons::Logging::Testing::FakeDebugLogger;

class GoToTestsButtonAction final : public StartScreen::IEventButtonAction {
public:
    Runtime::Task<void> OnButtonClickedAsync(StartScreen::StartupActionContext*) override {
        ++clicks;
        return Runtime::CompletedTask();
    }
    int clicks = 0;
};

class GoToTestsButtonActions final : public StartScreen::IActionHandleEventFactory {
public:
    // Hands out the same action for whatever event is asked about, so its click count covers them
    // all; the recorded ids tell which event was meant.
    std::shared_ptr<StartScreen::IEventButtonAction> GetActionHandleEvent(const Models::Event& event) override {
        asked.push_back(event.Id());
        return action;
    }
    std::shared_ptr<GoToTestsButtonAction> action = std::make_shared<GoToTestsButtonAction>();
    std::vector<Runtime::Guid> asked;
};

class GoToTestsAdventures final : public Actions::IAdventureHatEvents {
public:
    // Writes the out parameter even when it returns false, so a caller's old value is replaced by
    // null. It offers the same event for any hat; only the recorded "set/bird" text shows which
    // one was asked for.
    bool TryGetAvailableEvent(const Costumes::CostumePartId& partId, Events::LiveEventPtr& event) override {
        asked.push_back(partId.SetId + "/" + partId.BirdId);
        event = offered;
        return offered != nullptr;
    }
    Events::LiveEventPtr offered;
    std::vector<std::string> asked;
};

// A tile holds the hat its reward data names (set id, bird id).
class GoToTestsTiles final : public Events::GameplayTileCostumeAvailabilityProvider {
public:
    // The size is checked before the elements are read, so a reward with missing data is no match
    // and not an out-of-range access. {"Pirate", "ZoruDevu"} matches the hat of that set and bird;
    // a tile without a reward matches none.
    bool TileHasAvailableCostume(const Models::GameplayTileSettings& tile,
                                 const Costumes::CostumePartId& partId) override {
        if (!tile.Reward) return false;
        const auto& data = tile.Reward->RewardData;
        return data.size() == 2 && data[0] == partId.SetId && data[1] == partId.BirdId;
    }
};

// Controller and launcher in one object, so that a test can register a single instance for both
// services and the switch that allows play sits beside the launch count.
class GoToTestsTower final : public RezidEdUrereru::IRezidEdUrereruController,
                             public RezidEdUrereru::IRezidEdUrereruLauncher {
public:
    bool IsFeaturePlayable(std::string& reason) override {
        // The reason is cleared when playable, so text from an earlier refusal cannot linger in
        // the caller's string.
        reason = playable ? "" : "Clan-Feature-Unavailable";
        return playable;
    }
    bool HasFreeEntryAvailable() override { return false; }
    bool IsFeaturePlayable() override {
        std::string reason;
        return IsFeaturePlayable(reason);
    }
    bool IsFeatureAvailable(std::string& reason) override { return IsFeaturePlayable(reason); }
    ::Runtime::TimeSpan TimeUntilTowerIsOpened() override { return {}; }
    Runtime::Task<void> LaunchAsync(std::shared_ptr<UI::AsyncOperation> operation, Engine::Transform*) override {
        ++launches;
        // Finishes the operation before returning, so that nothing waiting on it is left hanging.
        operation->MarkAsFinished();
        return Runtime::CompletedTask();
    }
    bool playable = false;
    int launches = 0;
};

class GoToTestsAdvisor final : public StartScreen::IAdvisoryBirdPresenter,
                               public StartScreen::IAdvisoryBirdPresenterFactory {
public:
    void Show(const std::string& key, float seconds, StartScreen::AdvisorSide side, const std::string& character,
              std::optional<Engine::Vector3> offset) override {
        // Folds the arguments into one line for easy comparison. The seconds are cut to three
        // characters: 2.0f becomes "2.000000" and then "2.0". This suits values below ten; 10.0f
        // would read "10.". An offset is noted only when one is given.
        said.push_back(key + " " + std::to_string(seconds).substr(0, 3) +
                       (side == StartScreen::AdvisorSide::Left ? " left " : " right ") + character +
                       (offset ? " offset" : ""));
    }
    void ShowLocalized(const std::string& text, float seconds, StartScreen::AdvisorSide side,
                       const std::string& character, std::optional<Engine::Vector3> offset) override {
        // The prefix keeps already localized text distinguishable from a key in the same list.
        Show("localized:" + text, seconds, side, character, offset);
    }
    void Hide() override {}
    Runtime::Task<void> WaitUntilBirdHides() override { return Runtime::CompletedTask(); }
    // Yields null until the fixture has set the weak reference, which it does in its constructor.
    std::shared_ptr<StartScreen::IAdvisoryBirdPresenter> Create() override { return self.lock(); }
    // Weak, because a shared pointer to itself would keep the advisor alive for good. It is set
    // from outside since an object has no owning shared pointer yet while it is being constructed.
    std::weak_ptr<GoToTestsAdvisor> self;
    std::vector<std::string> said;
};

// Plays the three services the tower-climb action looks up: the source of running events, the
// popup factory and the launcher. The records let a test follow one run from the type asked for,
// through the configuration, to the presenter launched.
class GoToTestsPowerGrindScreens final : public Events::IRunningEventsWithPopup,
                                         public PowerGrind::IPowerGrindPopupFactory,
                                         public PowerGrind::IPowerGrindEventStartScreenLauncher {
public:
    Events::LiveEventPtr GetFirstOrDefaultRunningEventWithPopup(Models::EventType type) override {
        askedType = type;
        return running;
    }
    std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter> CreatePopup(
        PowerGrind::PowerGrindViewContext,
        std::shared_ptr<const Models::TypedEvent<Models::PowerGrindEventConfiguration>> event) override {
        // A null entry means that the factory got no event or one without a configuration, so the
        // number of entries still equals the number of popups created.
        configurations.push_back(event ? event->Configuration() : nullptr);
        return presenter;
    }
    Runtime::Task<void> LaunchAsync(std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter> launched) override {
        launchedPresenters.push_back(std::move(launched));
        return Runtime::CompletedTask();
    }
    Events::LiveEventPtr running;
    std::optional<Models::EventType> askedType;
    // One presenter for the whole test, so that a test can check by identity that what the factory
    // created is what reached the launcher.
    std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter> presenter =
        std::make_shared<PowerGrind::IPowerGrindPopupPresenter>();
    std::vector<std::shared_ptr<const Models::PowerGrindEventConfiguration>> configurations;
    std::vector<std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter>> launchedPresenters;
};

// Sets up a real UI core and a fake one that shares its popup stack. The actions get the fake, so
// they close real popups while loading screens are only recorded.
class GoToTests : public UI::Tests::UICoreTest {
protected:
    GoToTests() {
        // The core has to be initialized before its popup stack is fetched, and the fake can be
        // given the stack only after that.
        core.Initialize();
        stack = core.GetFullScreenPopupStack();
        uiCore->popupStack = stack;
        uiCore->coordinator = coordinator;
        // Logs the number of popups open at the moment of the request, so the text itself proves
        // the order: "with 0 popups" can only appear if the closing came first.
        events->RegisterHandler<Gacha::UI::RequestGachaShopOpenEventArgs>([this](const auto&) {
            log.push_back("gacha shop requested with " + std::to_string(stack->Count()) + " popups");
        });
        // Reduces a state change to a line of text. "plain menu info" needs a menu info with all
        // the listed fields at these values; another type of info makes the cast null and reads
        // "other info".
        events->RegisterHandler<GameStateChangeEventArgs>([this](const GameStateChangeEventArgs& e) {
            auto info = std::dynamic_pointer_cast<const GameStates::MenuStateInfo>(e.StateInfo());
            log.push_back(std::string("state ") + Runtime::EnumToString(e.RequestedState()) +
                          (info && info->EntryAction == GameStates::ChapterScreenEntryAction::None &&
                                   !info->CompletedLevel && info->LevelNumber == 0 && !info->SkipCloudSync &&
                                   !info->ReturnFromBirdTutorial
                               ? " plain menu info"
                               : " other info"));
        });
        advisor->self = advisor;
    }
    // The service locator outlives a test, so the fakes registered there are removed again;
    // otherwise the next test would find them. Clearing is done for all six, whether or not the
    // test has set them, and also after a failed assertion.
    ~GoToTests() override {
        ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::SetService(nullptr);
        ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::SetService(nullptr);
        ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(nullptr);
        ::ServiceLocator<Events::IRunningEventsWithPopup>::SetService(nullptr);
        ::ServiceLocator<PowerGrind::IPowerGrindPopupFactory>::SetService(nullptr);
        ::ServiceLocator<PowerGrind::IPowerGrindEventStartScreenLauncher>::SetService(nullptr);
    }

    // Builds a new factory over the fixture's shared fakes, so what a test sets on a fake before
    // or after this call is seen by the actions the factory makes.
    CostumePurchaseCardActionFactory Factory() {
        FeatureAvailability::FeatureAvailabilityFactory availabilities(
            std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>(),
            std::make_shared<FakeConfigurationDataProvider<Competitive::ArenaConfiguration>>(),
            std::make_shared<GoToTestsAccess>(), std::make_shared<GoToTestsGates>(), liveEvents);
        return CostumePurchaseCardActionFactory(liveEvents, events, bootcamp, uiCore, shopLauncher, availabilities,
                                                adventures, buttonActions, logger);
    }
    // Precondition for the tests that watch popups close. The assertion needs a function returning
    // void, and when it fails it leaves only this helper, not the calling test.
    void OpenTwoPopups() {
        stack->Show<UI::Tests::PopupA>();
        stack->Show<UI::Tests::PopupB>();
        // Lets some frames pass so that both popups are up before an action starts to close them.
        Run(10);
        ASSERT_EQ(stack->Count(), 2);
    }

    // Must stay above the core: members are initialized in the order of declaration, and the
    // core's initializer uses the coordinator.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    UI::UICore core{coordinator, nullptr};
    // Does not own the stack; it is null until the constructor body has initialized the core.
    UI::IFullScreenPopupStack* stack = nullptr;
    // The real UI core's popup stack, with the loading screen recorded instead of shown.
    std::shared_ptr<UI::Testing::FakeUICore> uiCore = std::make_shared<UI::Testing::FakeUICore>();
    std::shared_ptr<GoToTestsEvents> liveEvents = std::make_shared<GoToTestsEvents>();
    std::shared_ptr<GoToTestsBootcamp> bootcamp = std::make_shared<GoToTestsBootcamp>();
    std::shared_ptr<GoToTestsShopLauncher> shopLauncher = std::make_shared<GoToTestsShopLauncher>();
    std::shared_ptr<GoToTestsAdventures> adventures = std::make_shared<GoToTestsAdventures>();
    std::shared_ptr<GoToTestsButtonActions> buttonActions = std::make_shared<GoToTestsButtonActions>();
    std::shared_ptr<FakeDebugLogger> logger = std::make_shared<FakeDebugLogger>();
    std::shared_ptr<GoToTestsTower> tower = std::make_shared<GoToTestsTower>();
    std::shared_ptr<GoToTestsAdvisor> advisor = std::make_shared<GoToTestsAdvisor>();
    std::vector<std::string> log;
};

// Compares the exact dynamic type, so an object of a derived class would not match. Null is ruled
// out first because the pointer is dereferenced to find its type.
template <class T>
bool GoToTestsIs(const std::shared_ptr<T>& value, const std::type_info& type) {
    return value != nullptr && typeid(*value) == type;
}

// Fixes the order of precedence when a hat is offered in several places. A change in the order in
// which the factory tests the locations shows up here.
TEST_F(GoToTests, TheFirstPlacePresentPicksTheActionAndItsAvailability) {
    using L = CostumeLocationType;
    struct Case {
        CostumeLocationType locations;
        // A reference is enough, as type_info objects live until the program ends.
        const std::type_info& action;
        const std::type_info& availability;
    };
    // Most rows combine the expected winner with places that rank below it. Saga, tower, gacha and
    // adventure together give the saga map; without the saga the tower wins over gacha; gacha in
    // turn wins over adventure. The hat shop flag is in all rows and decides only the last one,
    // where it stands alone.
    const Case cases[] = {
        {L::HatShop | L::ArenaShop | L::EventShop | L::AqbCostume | L::Gacha, typeid(Actions::GoToArena),
         typeid(FeatureAvailability::ArenaShopFeatureAvailability)},
        {L::HatShop | L::EventShop | L::AqbCostume | L::SagaCostume, typeid(Actions::GoToEventShop),
         typeid(FeatureAvailability::EventShopFeatureAvailability)},
        {L::HatShop | L::AqbCostume | L::SagaCostume, typeid(Actions::GoToAqbPopup),
         typeid(FeatureAvailability::AqbShopFeatureAvailability)},
        {L::HatShop | L::SagaCostume | L::TofCostume | L::Gacha | L::Adventure, typeid(Actions::GoToSagaMap),
         typeid(FeatureAvailability::AlwaysAvailableFeature)},
        {L::HatShop | L::TofCostume | L::Gacha, typeid(Actions::GoToToFPopupFromCostumeBrowser),
         typeid(FeatureAvailability::AlwaysAvailableFeature)},
        {L::HatShop | L::Gacha | L::Adventure, typeid(Actions::GoToGachaPopup),
         typeid(FeatureAvailability::AlwaysAvailableFeature)},
        {L::HatShop | L::Adventure, typeid(Actions::GoToAdventurePopup),
         typeid(FeatureAvailability::AlwaysAvailableFeature)},
        {L::HatShop, typeid(Actions::GoToLogError), typeid(FeatureAvailability::AlwaysAvailableFeature)},
    };
    CostumePurchaseCardActionFactory factory = Factory();
    for (const Case& c : cases) {
        std::shared_ptr<IGoToHandler> handler = factory.GetAction(c.locations, {"Pirate", "ZoruDevu"});
        // Fatal, since the next lines dereference the handler.
        ASSERT_NE(handler, nullptr);
        // The flags are printed as a number, which identifies the failing row.
        EXPECT_TRUE(GoToTestsIs(handler->Action(), c.action)) << static_cast<int>(c.locations);
        EXPECT_TRUE(GoToTestsIs(handler->Availability(), c.availability)) << static_cast<int>(c.locations);
    }

    // The type alone does not show the constructor arguments, so the arena flags and the
    // adventure's hat are checked separately. The arena needs no hat, hence the empty part id.
    auto arena = std::dynamic_pointer_cast<Actions::GoToArena>(factory.GetAction(L::ArenaShop, {})->Action());
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->ShouldOpenShop());
    EXPECT_FALSE(arena->CoinRushEvent());
    auto adventure = std::dynamic_pointer_cast<Actions::GoToAdventurePopup>(
        factory.GetAction(L::Adventure, {"Pirate", "ZoruDevu"})->Action());
    ASSERT_NE(adventure, nullptr);
    EXPECT_EQ(adventure->PartId(), Costumes::CostumePartId("Pirate", "ZoruDevu"));
}

TEST_F(GoToTests, AShopOnlyHatLogsThatItHasNowhereToGo) {
    // Goes through the factory and not straight to the action, so it also shows that the factory
    // passes its logger on.
    Factory().GetAction(CostumeLocationType::HatShop, {"Pirate", "ZoruDevu"})->Action()->Execute();
    EXPECT_EQ(logger->Errors(), (std::vector<std::string>{"Costume do not have a valid location to go!"}));
}

TEST_F(GoToTests, ClosingEveryPopupStartsThemAllAtOnceAndWaitsForAll) {
    Actions::GoToArena none(uiCore, true, false);
    EXPECT_TRUE(none.ExecuteAsync().IsCompleted()) << "no popup open: done at once";

    OpenTwoPopups();
    Actions::GoToArena arena(uiCore, true, false);
    // The task is kept to see both ends: still pending while the popups close, complete once the
    // stack is empty.
    Runtime::Task<void> going = arena.ExecuteAsync();
    EXPECT_FALSE(going.IsCompleted());
    Run(7);  // one popup's closing tween (0.1 s), not two in a row
    EXPECT_TRUE(stack->IsEmpty());
    EXPECT_TRUE(going.IsCompleted());
}

TEST_F(GoToTests, TheGachaShopIsRequestedOnceThePopupsHaveClosedAndItsFailureIsLogged) {
    OpenTwoPopups();
    Actions::GoToGachaPopup gacha(events, uiCore);
    // Returns while the popups are still closing; the rest of the work runs during the frames that
    // follow.
    gacha.Execute();
    EXPECT_TRUE(log.empty()) << "not before the popups have closed";
    Run(10);
    EXPECT_EQ(log, (std::vector<std::string>{"gacha shop requested with 0 popups"}));

    // From here on the request fails. The stack is empty by now, so the second run has nothing to
    // wait for and the error is logged before Execute returns, without running frames.
    events->RegisterHandler<Gacha::UI::RequestGachaShopOpenEventArgs>(
        [](const auto&) { throw Runtime::InvalidOperationException("gacha shop broken"); });
    TestSupport::ExpectLoggedErrors expected("gacha shop broken");
    gacha.Execute();
    EXPECT_EQ(expected.Count(), 1u) << "the failing request reaches the log";
}

TEST_F(GoToTests, TheBootcampIsOpenedWithoutOriginAndItsFailureIsLogged) {
    Actions::GoToAqbPopup aqb(bootcamp);
    Runtime::Task<void> going = aqb.ExecuteAsync();
    // The launcher has been called by the time the task is returned, with a null origin.
    EXPECT_EQ(bootcamp->origins, (std::vector<Engine::Transform*>{nullptr}));
    EXPECT_FALSE(going.IsCompleted()) << "waits for the launcher";
    bootcamp->done.SetResult();
    EXPECT_TRUE(going.IsCompleted());

    bootcamp->fails = true;
    // Set up before the action runs so that it catches the error. The exception must not come out
    // of Execute, or the test would fail there.
    TestSupport::ExpectLoggedErrors expected("bootcamp closed");
    aqb.Execute();
    EXPECT_EQ(expected.Count(), 1u);
}

TEST_F(GoToTests, TheEventShopOpensTheFirstCurrencyEventOutsideItsGracePeriod) {
    Actions::GoToEventShop shop(liveEvents, shopLauncher);
    shop.Execute();
    EXPECT_TRUE(shopLauncher->opened.empty()) << "no event, nothing opens";

    auto inGrace = GoToTestsEvent<Models::CurrencyEventConfiguration>(Models::EventType::CurrencyEvent);
    auto open = GoToTestsEvent<Models::CurrencyEventConfiguration>(Models::EventType::CurrencyEvent);
    // The event in its grace period is put first on purpose: an action that simply took the first
    // currency event would open the wrong one.
    liveEvents->events = {{inGrace, true}, {open, false}};
    shop.Execute();
    EXPECT_EQ(shopLauncher->opened, (std::vector<Events::LiveEventPtr>{open}));
}

TEST_F(GoToTests, TheSagaMapIsRequestedWhenTheLoadingScreenIsUp) {
    Actions::GoToSagaMap saga(events, uiCore);
    saga.Execute();
    ASSERT_EQ(uiCore->loadingScreens.size(), 1u);
    EXPECT_EQ(uiCore->loadingScreens[0].chapter, nullptr);
    EXPECT_FALSE(uiCore->loadingScreens[0].isArena);
    EXPECT_TRUE(uiCore->loadingScreens[0].animateProgress);
    EXPECT_TRUE(log.empty()) << "not before the loading screen's animation";
    // Plays the end of the loading animation by hand. The state request hangs on this callback, so
    // the log is empty before it and holds one entry after it.
    uiCore->animationCompletes.back()();
    EXPECT_EQ(log, (std::vector<std::string>{"state Menu plain menu info"}));
}

TEST_F(GoToTests, TheTowerOfFortuneLaunchesWhenPlayableElseTheAdvisorSaysWhy) {
    ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruController>::SetService(tower);
    ::ServiceLocator<RezidEdUrereru::IRezidEdUrereruLauncher>::SetService(tower);
    ::ServiceLocator<StartScreen::IAdvisoryBirdPresenterFactory>::SetService(advisor);
    Actions::GoToTofAction tof;

    // The tower starts out not playable, so the reason it gives is what the advisor has to say,
    // and nothing is launched.
    tof.Execute();
    EXPECT_EQ(tower->launches, 0);
    EXPECT_EQ(advisor->said, (std::vector<std::string>{"Clan-Feature-Unavailable 2.0 left DarEzid"}));

    tower->playable = true;
    tof.Execute();
    EXPECT_EQ(tower->launches, 1);
    // Still the one line from the first run: a launch must not make the advisor speak as well.
    EXPECT_EQ(advisor->said.size(), 1u);
}

TEST_F(GoToTests, TheTowerClimbOpensItsRunningEventAndOtherwiseOnlyLogs) {
    auto screens = std::make_shared<GoToTestsPowerGrindScreens>();
    ::ServiceLocator<Events::IRunningEventsWithPopup>::SetService(screens);
    ::ServiceLocator<PowerGrind::IPowerGrindPopupFactory>::SetService(screens);
    ::ServiceLocator<PowerGrind::IPowerGrindEventStartScreenLauncher>::SetService(screens);
    Actions::GoToPowerGrind powerGrind;
    {
        TestSupport::ExpectLoggedErrors expected("Can't access PowerGrind event because it's not running");
        powerGrind.Execute();
        EXPECT_EQ(expected.Count(), 1u);
    }
    // Shows that the action asked for the right type of event even though none was running, and
    // the empty lists below that it stopped there.
    EXPECT_EQ(screens->askedType, Models::EventType::PowerGrind);
    EXPECT_TRUE(screens->configurations.empty());
    EXPECT_TRUE(screens->launchedPresenters.empty());

    screens->running = GoToTestsEvent<Models::PowerGrindEventConfiguration>(Models::EventType::PowerGrind);
    powerGrind.Execute();
    ASSERT_EQ(screens->configurations.size(), 1u);
    // The event is a plain Event, so a configuration here proves that the action turned it into
    // the typed form without losing its contents.
    EXPECT_NE(screens->configurations[0], nullptr);
    EXPECT_EQ(screens->launchedPresenters,
              (std::vector<std::shared_ptr<PowerGrind::IPowerGrindPopupPresenter>>{screens->presenter}));
}

TEST_F(GoToTests, TheAdventureGoToOpensTheRunningAdventureOverClosedPopups) {
    Actions::GoToAdventurePopup adventure(adventures, {"Pirate", "ZoruDevu"}, buttonActions, uiCore);
    // Without an offered event there is nothing to wait for, and the button actions are not even
    // asked.
    EXPECT_TRUE(adventure.ExecuteAsync().IsCompleted());
    EXPECT_EQ(adventures->asked, (std::vector<std::string>{"Pirate/ZoruDevu"}));
    EXPECT_TRUE(buttonActions->asked.empty()) << "no adventure offers the hat";

    // The type of the event is of no matter here, as the fake offers whatever it is given; only
    // its id is compared later.
    adventures->offered = GoToTestsEvent<Models::CurrencyEventConfiguration>(Models::EventType::CurrencyEvent);
    OpenTwoPopups();
    adventure.Execute();
    EXPECT_EQ(buttonActions->action->clicks, 0) << "not before the popups have closed";
    Run(10);
    EXPECT_TRUE(stack->IsEmpty());
    // Asked once, with the id of the offered event: the earlier run without an event left no
    // entry.
    EXPECT_EQ(buttonActions->asked, (std::vector<Runtime::Guid>{adventures->offered->Id()}));
    EXPECT_EQ(buttonActions->action->clicks, 1);
}

// The factory's adventure lookup answers with the costumes' provider: the running adventure whose
// tile offers the hat, none for another hat.
TEST_F(GoToTests, TheAdventureLookupFindsTheRunningAdventureOfferingTheHat) {
    // Built by hand because the helper only makes default configurations, and this one needs a
    // tile with a reward.
    auto configuration = std::make_shared<Models::GameplayCostumeEventConfiguration>();
    // The tile list is optional and has to be created before a tile can be added.
    configuration->Tiles.emplace();
    ::Brask::Tezra::GameServer::Common::Models::Rewards::Reward reward;
    reward.Type = ::Brask::Tezra::GameServer::Common::Models::Rewards::RewardType::Costume;
    reward.Quantity = 1;
    reward.RewardData = {"Pirate", "ZoruDevu"};
    Models::GameplayTileSettings tile;
    // The reward is copied into the tile and the tile into the list, so both have to be complete
    // before they are handed on.
    tile.Reward = reward;
    configuration->Tiles->push_back(tile);
    Models::TypedEvent<Models::GameplayCostumeEventConfiguration> typed;
    typed.SetId(Runtime::Guid::NewGuid());
    typed.Type = Models::EventType::GameplayCostumeEvent;
    typed.SetConfiguration(configuration);
    auto offering = std::make_shared<Models::Event>(static_cast<const Models::Event&>(typed));
    // The currency event comes first, so the lookup has to pass over an event of another kind to
    // reach the one with the tile.
    liveEvents->events = {{GoToTestsEvent<Models::CurrencyEventConfiguration>(Models::EventType::CurrencyEvent), false},
                          {offering, false}};
    auto lookup =
        std::make_shared<AdventureHatEventLookup>(std::make_shared<HatShop::CostumePurchase::AdventureHatEventProvider>(
            liveEvents, std::make_shared<GoToTestsTiles>()));

    Events::LiveEventPtr found;
    // Same set, other bird: the first element matches and the second does not, so a comparison by
    // set alone would wrongly find the event.
    EXPECT_FALSE(lookup->TryGetAvailableEvent({"Pirate", "DarEzid"}, found));
    EXPECT_EQ(found, nullptr);
    ASSERT_TRUE(lookup->TryGetAvailableEvent({"Pirate", "ZoruDevu"}, found));
    EXPECT_EQ(found, offering);

    // Repeats the go-to with the real lookup in place of the fake, so the hat's id travels through
    // provider and tile check to the event whose button action is asked for.
    Actions::GoToAdventurePopup adventure(lookup, {"Pirate", "ZoruDevu"}, buttonActions, uiCore);
    EXPECT_TRUE(adventure.ExecuteAsync().IsCompleted());
    EXPECT_EQ(buttonActions->asked, (std::vector<Runtime::Guid>{offering->Id()}));
    EXPECT_THROW(AdventureHatEventLookup(nullptr), Runtime::ArgumentNullException);
}

// The event popups read the switch through the start-up actions' services.
TEST_F(GoToTests, TheCallToActionSwitchDecidesTheEventPopupsGoToButton) {
    // The fixture's destructor does not clear this service, so the test removes it itself at the
    // end. The checks before that are non-fatal and so do not skip the removal.
    auto gameData = std::make_shared<RewardTesting::FakeGameData>();
    gameData->master = std::make_shared<Player::GameMasterData>();
    ::ServiceLocator<Player::IGameDataProvider>::SetService(gameData);
    EXPECT_TRUE(gameData->master->CallToActionConfiguration->IsEnabled) << "on by default";
    EXPECT_TRUE(StartScreen::EventActionServices::FromServiceLocator().IsGoToEnabled());
    // Changes the object already registered; the services are then fetched anew, and the new value
    // has to show without registering the game data again.
    gameData->master->CallToActionConfiguration->IsEnabled = false;
    EXPECT_FALSE(StartScreen::EventActionServices::FromServiceLocator().IsGoToEnabled());
    ::ServiceLocator<Player::IGameDataProvider>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GoTo
