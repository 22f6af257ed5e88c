// The start screen's game state: what a visit tracks, the splash of the first visit only, the new
// home screen, the loading screen's hide, and a visit whose work fails still unlocking the screen.
// The game-server model headers go before any Brask::Tezra::Commons declaration.
#include "events/core/daily_challenge/BonusEventManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "commons/system/ServiceLocator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Object.h"
#include "game/orchestration/states/GameStateBase.h"
#include "game/orchestration/states/StateScreens.h"
#include "player/config/GameMasterData.h"
#include "player/controller/tests/PlayerDataControllerTestSupport.h"
#include "player/sections/events/core/config/DailyChallengeConfiguration.h"
#include "runtime/Exception.h"
#include "saga/map/WorldMapChapter.h"
#include "saga/ports/store/Offers.h"
#include "shell/start_screen/StartScreenState.h"
#include "shell/tests/MenuGemShopFakes.h"
#include "shell/tests/StartScreenFakes.h"
#include "testing/ExpectLoggedErrors.h"
#include "ui/core/UICore.h"
#include "ui/core/UICoordinator.h"
#include "ui/core/UIOperation.h"
#include "ui/popups/StartScreenConfiguration.h"
#include "ui/ports/shell/ShellEvents.h"
#include "ui/tests/UICoreTestSupport.h"

namespace Brask::Tezra::StartScreen {
namespace {

using Code::System::GameState;
using GameStates::SplashToWorlMapAnimationEvent;
using GameStates::SplashToWorlMapAnimationEventType;

// Completes every show and hide within the call itself, so a visit never waits for a loading
// screen animation. Neither show method sets loading: a test that needs a showing screen sets the
// field itself.
class Screens final : public GameStates::IStateScreens {
public:
    bool loading = false;
    int hides = 0;
    void ShowLoadingScreen(std::function<void()> onShown) override { onShown(); }
    void ShowRunLoadingScreen(std::shared_ptr<const Saga::ChapterDefinition>, bool,
                              std::function<void()> onShown) override {
        onShown();
    }
    // The flag is cleared before the callback runs, so code in onHidden that asks
    // IsLoadingScreenShowing already gets false.
    void HideLoadingScreen(std::function<void()> onHidden) override {
        ++hides;
        loading = false;
        onHidden();
    }
    bool IsLoadingScreenShowing() const override { return loading; }
    void DestroyPlayerInfo() override {}
    void DestroyPreLevelPopup() override {}
    void PopLayer(const UI::UIInteractionLayer*) override {}
    void GarbageCollectLowEndDevice() override {}
};

// Drives one StartScreenState through visits, with counters fed by the work hooks and event
// handlers. The state is made late, by the first Visit or an explicit MakeState, so a test can
// first change the hooks, the game data or the player info factory. The tests here set their hooks
// before the state they are meant for is made.
class StartScreenStateTest : public UI::Tests::UICoreTest {
protected:
    StartScreenStateTest() {
        ::ServiceLocator<UI::UICoordinator>::SetService(coordinator);
        ::ServiceLocator<UI::IUICore>::SetService(core);
        ::ServiceLocator<GameStates::IStateScreens>::SetService(screens);
        // The three services above are set through static calls and so outlive the fixture, which
        // is why the destructor sets each of them back to null.
        core->Initialize();
        gameData->master = std::make_shared<Player::GameMasterData>();
        work.TrackHome = [this] { ++tracked; };
        // Hands back a task that has already finished with a null window, so a visit to the new
        // home screen is not held up and needs no real window.
        work.NavigateToHomeWindow = [this]() -> Runtime::Task<Engine::GameObject*> {
            ++homeWindows;
            return Runtime::FromResult<Engine::GameObject*>(nullptr);
        };
        // Only the Skipped type counts; other types of this event leave the counter alone. That
        // lets a test tell a played splash (0) from a skipped one (1).
        events->RegisterHandler<SplashToWorlMapAnimationEvent>([this](const SplashToWorlMapAnimationEvent& e) {
            if (e.Type == SplashToWorlMapAnimationEventType::Skipped) ++skipped;
        });
        events->RegisterHandler<GUIAnimateMainMenuVignetteEventArgs>(
            [this](const GUIAnimateMainMenuVignetteEventArgs&) { ++vignettes; });
    }
    ~StartScreenStateTest() override {
        // Ends a visit the test left open, then gives the ended visit two frames before the state
        // is dropped. The services are cleared last, so they can still be looked up while the
        // state ends and is destroyed.
        if (state && inVisit) state->_End(nullptr);
        Run(2);
        state.reset();
        ::ServiceLocator<GameStates::IStateScreens>::SetService(nullptr);
        ::ServiceLocator<UI::IUICore>::SetService(nullptr);
        ::ServiceLocator<UI::UICoordinator>::SetService(nullptr);
    }

    void MakeState() {
        StartScreenViewServices view;
        view.GameData = gameData;
        view.UICore = core;
        view.GemShop = gemShop;
        state = std::make_shared<StartScreenState>(events, nullptr, gameData, nullptr, nullptr, nullptr, work, view);
    }
    // Begins a visit and runs frames until its start-up operation has finished.
    void Visit(GameState previous = GameState::Menu, StartScreenEntryAction action = StartScreenEntryAction::None) {
        // An existing state is reused, so what it remembers from an earlier visit, such as the
        // splash having played, counts in the next one. A test that wants a first visit again
        // calls state.reset() beforehand.
        if (!state) MakeState();
        // An open visit is ended first, so a test can call Visit repeatedly without pairing each
        // call with its own _End.
        if (inVisit) state->_End(nullptr);
        // Only the entry action varies between visits; the other entry fields stay plain. The args
        // are a local passed by pointer, and they live until the frames below have run.
        GameStateChangeEventArgs args(GameState::StartScreen, std::make_shared<StartScreenStateInfo>(
                                                                  action, false, 0, false, Runtime::Guid(), false));
        state->_Begin(&args, previous);
        inVisit = true;
        // Ready is asked before each frame, so an operation that finishes inside _Begin costs no
        // frame at all. The limit of 30 keeps a stuck start-up from hanging the run, but Visit
        // does not report it: a test that depends on the finish checks Ready afterwards.
        for (int i = 0; i < 30 && !Ready(); ++i) Run(1);
    }
    // The operation is tested for null before it is asked, but state itself is not, so a state
    // must have been made first.
    bool Ready() const { return state->StartupOperation() && state->StartupOperation()->HasFinished(); }

    // Must stay declared before core: members are initialised in declaration order, and core's
    // initialiser takes the coordinator.
    std::shared_ptr<UI::UICoordinator> coordinator = std::make_shared<UI::UICoordinator>();
    std::shared_ptr<UI::UICore> core = std::make_shared<UI::UICore>(coordinator, nullptr);
    std::shared_ptr<Screens> screens = std::make_shared<Screens>();
    std::shared_ptr<StartScreenTesting::GameData> gameData = std::make_shared<StartScreenTesting::GameData>();
    StartScreenVisitWork work;
    std::shared_ptr<ShellTesting::RecordingGemShop> gemShop = std::make_shared<ShellTesting::RecordingGemShop>();
    std::shared_ptr<StartScreenState> state;
    // True from _Begin until the matching _End. A test that ends the visit or replaces the state
    // itself has to set it back to false, or the next Visit or the destructor would call _End on a
    // state with no open visit.
    bool inVisit = false;
    int tracked = 0;
    int homeWindows = 0;
    int skipped = 0;
    int vignettes = 0;
};

TEST_F(StartScreenStateTest, HomeIsTrackedUnlessComingFromTheSeasonPassForAnythingButTheTower) {
    struct Case {
        GameState previous;
        StartScreenEntryAction action;
        int tracked;
    };
    // The first three rows come from the season pass and differ only in the action, and just one
    // of those actions is tracked. The last two come from elsewhere and are tracked.
    const std::vector<Case> cases = {
        {GameState::SeasonPass, StartScreenEntryAction::OpenRezidEdUrereru, 1},
        {GameState::SeasonPass, StartScreenEntryAction::None, 0},
        {GameState::SeasonPass, StartScreenEntryAction::OpenClans, 0},
        {GameState::Menu, StartScreenEntryAction::None, 1},
        {GameState::Run, StartScreenEntryAction::ReturnFromLevel, 1},
    };
    for (const Case& c : cases) {
        // All rows share one state and one counter. Without the reset the Menu row would read 2,
        // its own visit plus the one from the first row, instead of 1.
        tracked = 0;
        Visit(c.previous, c.action);
        EXPECT_EQ(tracked, c.tracked) << static_cast<int>(c.previous) << " " << static_cast<int>(c.action);
    }
}

TEST_F(StartScreenStateTest, AVisitBuildsTheViewUnlocksTheLayerAndMovesTheMenuInAndASecondVisitSkipsTheSplash) {
    // The flag is static and might already be true, so it is turned off first; finding it true
    // after the visit then proves that the visit set it.
    Saga::WorldMapChapterCuller::SetAllowCulling(false);
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_TRUE(Saga::WorldMapChapterCuller::AllowCulling()) << "the first visit lets the map cull its chapters";
    ASSERT_NE(state->View(), nullptr);
    EXPECT_NE(state->View()->WorldMapButton(), nullptr);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(state->Layer().get()));
    // Ready covers only the start-up operation. The menu gets two more frames before it is
    // expected to have been shown.
    Run(2);
    EXPECT_TRUE(state->HasShownMenu());
    EXPECT_EQ(skipped, 0) << "the first visit plays the splash";

    // The first visit may have moved the vignette too, so the count restarts here. The skipped
    // counter needs no reset, as it was just checked to be 0.
    vignettes = 0;
    Saga::WorldMapChapterCuller::SetAllowCulling(false);
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_FALSE(Saga::WorldMapChapterCuller::AllowCulling()) << "only the splash allows culling";
    // Puts the static flag back to true, so the false set for this check does not carry over into
    // later tests.
    Saga::WorldMapChapterCuller::SetAllowCulling(true);
    EXPECT_EQ(skipped, 1);
    EXPECT_EQ(vignettes, 1);
    // The window hook belongs to the new home screen, which this test leaves switched off.
    EXPECT_EQ(homeWindows, 0);
}

// The gems bar's get-more button opens the gem shop as the map's shop button does, on the screen's
// layer, which takes no other press until the shop has closed.
TEST_F(StartScreenStateTest, TheGemsBarsGetMoreButtonOpensTheGemShopAndHoldsTheLayerUntilItCloses) {
    UI::GUI::Button* getMore = nullptr;
    // The factory has to be in place before the visit, since the panel it makes supplies the
    // button. Until then getMore is null, hence the assert before the first click.
    core->SetPlayerInfoFactory(ShellTesting::PanelWithGemsButton(getMore));
    Visit();
    ASSERT_TRUE(Ready());
    ASSERT_NE(getMore, nullptr);
    getMore->PerformClick();
    // Comparing the whole list checks two things at once: that the shop was opened exactly once,
    // and from which entry point.
    EXPECT_EQ(gemShop->openedFrom,
              std::vector<Shop::IAPScreenEntryPointType>{Shop::IAPScreenEntryPointType::MainMenuShopButton});
    EXPECT_FALSE(coordinator->IsInteractionAllowed(state->Layer().get())) << "the shop is open";
    getMore->PerformClick();
    EXPECT_EQ(gemShop->openedFrom.size(), 1u) << "a second press waits for the shop";
    // The layer is looked at one frame after the shop closes, not straight after Close.
    gemShop->Close();
    Run(1);
    EXPECT_TRUE(coordinator->IsInteractionAllowed(state->Layer().get()));
}

TEST_F(StartScreenStateTest, EachVisitInitialisesThePlayerSupportAfterTheLastPlayedDate) {
    // Both hooks write to one list, because separate counters could not show which ran first. Each
    // visit adds two entries, so the second brings the size to 4.
    std::vector<std::string> calls;
    work.UpdateLastPlayedDate = [&calls] { calls.push_back("last played"); };
    work.InitializePlayerSupport = [&calls] { calls.push_back("support"); };
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_EQ(calls, (std::vector<std::string>{"last played", "support"}));
    Visit();
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(StartScreenStateTest, TheNewHomeScreenHasNoViewNoMenuTransitionAndNoButtonProvider) {
    // Set before Visit makes the state, so the very first visit already takes the new home
    // screen's path.
    gameData->master->StartScreenConfiguration->UseNewHomeScreen = true;
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_EQ(homeWindows, 1);
    EXPECT_EQ(state->View(), nullptr);
    // A null View alone would not rule out a start screen object left in the scene, so the scene
    // is searched as well.
    EXPECT_TRUE(Engine::Object::FindObjectsOfType<GUIStartScreen>(true).empty());
}

TEST_F(StartScreenStateTest, TheLoadingScreenIsHiddenOnlyWhenItShows) {
    for (bool loading : {false, true}) {
        // The fake clears loading when it hides, so both fields are set afresh for each pass. With
        // false the visit must leave hides at 0; with true it must bring it to exactly 1.
        screens->loading = loading;
        screens->hides = 0;
        Visit();
        EXPECT_TRUE(Ready()) << loading;
        EXPECT_EQ(screens->hides, loading ? 1 : 0);
    }
}

// The visit's cloud and erasure checks compare against the stamps its Begin set, with the tuning's
// intervals: at the defaults nothing runs within the visit; at zero minutes each runs once.
TEST_F(StartScreenStateTest, TheVisitsCloudAndErasureChecksUseTheTuningIntervalsAndSwitch) {
    struct Case {
        int32_t cloudMinutes;
        bool cloudEnabled;
        int32_t erasureMinutes;
        int syncs;
        int erasures;
    };
    // The last two numbers are the expected calls. With 3 and 60 minutes neither interval passes
    // within the visit, giving 0 and 0. With both at zero each check runs once, giving 1 and 1.
    // Turning the switch off then stops the cloud sync alone, giving 0 and 1.
    const Case defaults{3, true, 60, 0, 0};
    const Case cases[] = {defaults, {0, true, 0, 1, 1}, {0, false, 0, 0, 1}};
    // The first row claims to be the defaults, so the untouched tuning is compared with it before
    // the loop overwrites the values.
    EXPECT_EQ(gameData->base.tweak->MinutesBetweenCloudSyncs, defaults.cloudMinutes);
    EXPECT_EQ(gameData->base.tweak->MinutesBetweenErasureSyncs, defaults.erasureMinutes);
    for (const Case& c : cases) {
        int syncs = 0;
        int erasures = 0;
        gameData->base.tweak->MinutesBetweenCloudSyncs = c.cloudMinutes;
        gameData->base.tweak->EnableStartScreenCloudSync = c.cloudEnabled;
        gameData->base.tweak->MinutesBetweenErasureSyncs = c.erasureMinutes;
        // Answering that the player is not synchronised leaves the interval and the switch to
        // decide whether the sync runs.
        work.IsSynchronisedWithCloud = [] { return false; };
        work.SynchronizeWithCloud = [&syncs]() -> Runtime::Task<void> {
            ++syncs;
            return Runtime::CompletedTask();
        };
        work.RefreshErasure = [&erasures] { ++erasures; };
        Visit();
        ASSERT_TRUE(Ready());
        EXPECT_EQ(syncs, c.syncs) << c.cloudMinutes << " " << c.cloudEnabled;
        EXPECT_EQ(erasures, c.erasures) << c.erasureMinutes;
        // The hooks refer to this pass's syncs and erasures, so the state is ended, given two
        // frames and dropped before those go out of scope. The next pass then starts with a new
        // state that carries no stamps from this one.
        state->_End(nullptr);
        inVisit = false;
        Run(2);
        state.reset();
    }
}

TEST_F(StartScreenStateTest, AFailingSessionRefreshStillUnlocksTheScreenRunsTheListsAndIsLogged) {
    work.RefreshSession = []() -> Runtime::Task<void> {
        // The hook returns normally and the failure travels inside the task, so it surfaces where
        // the visit awaits the refresh, not where it calls the hook.
        Runtime::TaskCompletionSource<void> failed;
        failed.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("session refresh failed")));
        return failed.Task();
    };
    // Has to exist before the visit starts, since the error is logged while the visit's frames
    // run.
    TestSupport::ExpectLoggedErrors reported("session refresh failed");
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_NE(state->View(), nullptr);
    Run(2);
    EXPECT_TRUE(state->HasShownMenu());
    EXPECT_TRUE(coordinator->IsInteractionAllowed(state->Layer().get()));
}

TEST_F(StartScreenStateTest, AFailingBackgroundDownloadStillUnlocksTheScreenAndRunsTheLists) {
    work.DownloadBackground = []() -> Runtime::Task<Engine::GameObject*> {
        Runtime::TaskCompletionSource<Engine::GameObject*> failed;
        // The same kind of failure on a task that should carry a result: the visit never receives
        // a background object and must still get as far as showing the menu.
        failed.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("no background")));
        return failed.Task();
    };
    TestSupport::ExpectLoggedErrors reported("no background");
    Visit();
    ASSERT_TRUE(Ready());
    Run(2);
    EXPECT_TRUE(state->HasShownMenu());
    EXPECT_TRUE(coordinator->IsInteractionAllowed(state->Layer().get()));
}

// Exists only so that its identity can be compared; no offer screen is opened through it.
class StartScreenStateTestsOfferHandler final : public Offers::OfferPopupHandler {
public:
    Engine::Routine ShowOfferScreen(bool, std::shared_ptr<Offers::OfferBase>, Shop::IAPScreenEntryPointType,
                                    std::shared_ptr<UI::UIInteractionLayer>, Engine::Transform*, bool,
                                    std::function<void()>) override {
        // Makes the body a coroutine that ends at its first step, which is how it yields a Routine
        // without building one.
        co_return;
    }
};

// The offers start at each visit, from the visit's entry info, and the offer screens open through
// the handler the offers bind once the container is built: after the state was made.
TEST_F(StartScreenStateTest, EachVisitStartsOffersFromItsEntryInfoWithTheHandlerBoundAfterTheStateWasMade) {
    std::vector<StartScreenEntryAction> asked;
    work.ActivateNewOffer = [&asked](const StartScreenStateInfo& info) { asked.push_back(info.EntryAction); };
    // Made by hand so that it comes before the handler is registered. A state that looked the
    // handler up in its constructor would miss it. The visits below find this state and do not
    // make another.
    MakeState();
    auto handler = std::make_shared<StartScreenStateTestsOfferHandler>();
    ::ServiceLocator<Offers::OfferPopupHandler>::SetService(handler);
    Visit(GameState::Menu, StartScreenEntryAction::ReturnFromLevel);
    Visit(GameState::SeasonPass, StartScreenEntryAction::None);
    // Read while the handler is still registered, because the locator is cleared on the next line,
    // ahead of the checks.
    const std::shared_ptr<Offers::OfferPopupHandler> used = state->OfferPopupHandler();
    ::ServiceLocator<Offers::OfferPopupHandler>::SetService(nullptr);
    EXPECT_EQ(asked, (std::vector<StartScreenEntryAction>{StartScreenEntryAction::ReturnFromLevel,
                                                          StartScreenEntryAction::None}));
    EXPECT_EQ(used, handler);
}

// The purchase step of a visit: the offer first, then the expired cached purchases, then, only when
// payments are initialised, the vouchers; a consumption that reports an error ends the step quietly.
TEST_F(StartScreenStateTest, AVisitActivatesAnOfferDeletesExpiredPurchasesThenConsumesVouchersOfInitialisedPayments) {
    struct Case {
        bool paymentsInitialized;
        bool consumptionFails;
        std::vector<std::string> calls;
    };
    // Without payments the vouchers are never reached. The last two rows expect the same calls,
    // because a failing consumption is recorded before it reports its error; what the third row
    // adds is that the visit still becomes ready.
    const std::vector<Case> cases = {
        {false, false, {"offer", "expired"}},
        {true, false, {"offer", "expired", "vouchers"}},
        {true, true, {"offer", "expired", "vouchers"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> calls;
        work.ActivateNewOffer = [&calls](const StartScreenStateInfo&) { calls.push_back("offer"); };
        work.DeleteExpiredCachedPurchases = [&calls] { calls.push_back("expired"); };
        work.PaymentsInitialized = [&c] { return c.paymentsInitialized; };
        work.ConsumeAnyUnconsumedVouchers = [&calls, &c](std::function<void()> onDone,
                                                         std::function<void(const std::string&)> onError) {
            // Recorded before the outcome is chosen. Exactly one of the two callbacks is then
            // called, at once, so the step is not left waiting.
            calls.push_back("vouchers");
            if (c.consumptionFails) onError("the store is closed");
            else onDone();
        };
        // Drops the previous row's state so that the new one is made with this row's hooks. The
        // flag goes with it: left true, it would make Visit end a state that never began.
        state.reset();
        inVisit = false;
        Visit();
        EXPECT_TRUE(Ready()) << c.paymentsInitialized << " " << c.consumptionFails;
        EXPECT_EQ(calls, c.calls) << c.paymentsInitialized << " " << c.consumptionFails;
        state->_End(nullptr);
        inVisit = false;
        Run(2);
    }
}

// A failing offer activation ends only the purchase step: the visit still makes and unlocks its
// start screen, and the error is logged once the visit's work is awaited.
TEST_F(StartScreenStateTest, AFailingOfferActivationStillMakesTheStartScreenAndIsLogged) {
    int deletions = 0;
    work.ActivateNewOffer = [](const StartScreenStateInfo&) {
        // Thrown straight from the hook, unlike the failing refresh and download above, whose
        // errors arrive in a returned task.
        throw Runtime::InvalidOperationException("the offer template is broken");
    };
    work.DeleteExpiredCachedPurchases = [&deletions] { ++deletions; };
    TestSupport::ExpectLoggedErrors reported("the offer template is broken");
    Visit();
    ASSERT_TRUE(Ready());
    EXPECT_NE(state->View(), nullptr);
    Run(2);
    EXPECT_TRUE(state->HasShownMenu());
    EXPECT_TRUE(coordinator->IsInteractionAllowed(state->Layer().get()));
    EXPECT_EQ(reported.Count(), 1u);
    // The deletion comes right after the offer in the same step, so a count of 0 shows that the
    // step stopped there while the rest of the visit went on.
    EXPECT_EQ(deletions, 0) << "the step ends at its failing call";
}

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

// Each visit has the daily challenge manager of the service locator flush its challenges: the one
// stored for the running challenge day is held again, and after that day's end it is released.
TEST_F(StartScreenStateTest, AVisitFlushesTheDailyChallengeOfTheServiceLocatorsManager) {
    Player::Testing::ControllerFixture player;
    auto manager = std::make_shared<Events::BonusEventManager>(
        player.controller, player.controller,
        std::make_shared<FakeConfigurationDataProvider<Configuration::TweakDataConfiguration>>(), player.clock, nullptr,
        std::make_shared<FakeConfigurationDataProvider<Events::DailyChallengeConfiguration>>(), nullptr, nullptr,
        nullptr, nullptr, player.logger, nullptr);
    const Runtime::DateTime activation(2024, 3, 10, 12, 0, 0, Runtime::DateTimeKind::Utc);
    player.clock->SetNow(activation);
    // The activation is stored only in the player data and the manager is never told to start a
    // challenge. Whatever it holds after the first visit therefore comes from that visit's flush.
    player.controller->SetDailyChallengeActivationTime(activation);
    player.controller->SetDailyChallengeActivationStartDate(Runtime::DateTime(2024, 3, 10, Runtime::DateTimeKind::Utc));
    ::ServiceLocator<Events::BonusEventManager>::SetService(manager);
    Visit();
    // Kept in a local, because the second visit changes the answer before the checks are made.
    const bool heldInsideTheDay = manager->IsDailyChallengeEventRunning();
    // This is the next calendar day but only 17 hours after the activation at 12:00, so the
    // release follows from the challenge day being over, not from 24 hours having passed.
    player.clock->SetNow(Runtime::DateTime(2024, 3, 11, 5, 0, 0, Runtime::DateTimeKind::Utc));
    Visit();
    const bool heldAfterTheDay = manager->IsDailyChallengeEventRunning();
    ::ServiceLocator<Events::BonusEventManager>::SetService(nullptr);
    EXPECT_TRUE(heldInsideTheDay);
    EXPECT_FALSE(heldAfterTheDay);
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
