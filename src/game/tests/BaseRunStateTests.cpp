/*
 * Runs a bare run state against the fixture's fakes and checks how it loads, reuses, reloads,
 * pauses, ends and refills a run. Initialize starts the work and Step moves the frames on, so a
 * test can stop in the middle of a load and look at what has happened so far. The fakes write text
 * entries into one shared log, and the order of those entries stands for the order of the steps.
 * Bus events and callbacks called by hand play the part of the game and the player. Loops over the
 * optimized flag run the same checks against both load drivers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/runstates/BaseRunState.h"
#include "player/config/GameMasterData.h"
#include "player/config/TweakDataConfiguration.h"
#include "player/controller/GameDataProvider.h"
#include "player/sections/game/run/config/RunConfiguration.h"
#include "game/tests/RunStateTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;

// The base with its hooks as they are; the scene name and the loading switch are settable.
class ProbeRunState final : public BaseRunState {
public:
    // The scene name goes in through SetLevelToLoad, so an empty string gives a state whose load
    // fails for want of a level.
    ProbeRunState(std::shared_ptr<IEventManager> bus, std::shared_ptr<RunStateServices> services, std::string scene)
        : BaseRunState(GameStateKey::Run, std::move(bus), std::move(services)) {
        SetLevelToLoad(std::move(scene));
    }
    // Logged errors carry this name in brackets, as in "[ProbeRunState.Initialize()]", and the
    // error tests search for it.
    const char* StateTypeName() const override { return "ProbeRunState"; }
    // Change it between MakeState and Initialize, because the entry asks for it through the hook
    // below.
    bool showLoadingOnEnter = true;
    // Run ends that reach EndRun, in order; it stays empty while a pause holds an end back.
    std::vector<RunFinishedEventType> ended;
    using BaseRunState::PauseScreen;

protected:
    bool ShouldShowLoadingOnStateEnter() override { return showLoadingOnEnter; }
    // Only records the type, so no follow-up of a finished run mixes with what a test checks.
    void EndRun(RunFinishedEventType type) override { ended.push_back(type); }
};

// The bus, services, fakes and log belong to the fixture and outlive a single state. A test that
// builds several states therefore has to clear or reset what the earlier one left behind.
class BaseRunStateTests : public RunStateFixture {
protected:
    // Builds the state without starting it, which leaves room to change its switches before
    // Initialize.
    std::unique_ptr<ProbeRunState> MakeState(std::string scene = "Run") {
        return std::make_unique<ProbeRunState>(bus, services, std::move(scene));
    }
    // Enters the state and steps until the first room is playable.
    std::unique_ptr<ProbeRunState> Enter(std::shared_ptr<RunStateInfo> info = nullptr) {
        auto state = MakeState();
        // The second argument is false for a first entry and true for a reuse of the loaded scene.
        // Without an info the entry gets a fresh one from MakeInfo.
        state->Initialize(info ? info : MakeInfo(), false);
        Step(40);
        return state;
    }
};

TEST_F(BaseRunStateTests, AFirstEntryLoadsTheSceneAndTheRoomBehindTheLoadingScreenAndEndsPlayable) {
    // Keeps the persistent resources pending until the test sets their result, which cuts the load
    // into a part before them and a part after them.
    pool->completeAtOnce = false;
    // This hook and the handler below write into the same log as the fakes, so their places can be
    // compared with the other steps.
    services->InitializeMagicDuckSpawner = [this] { log.push_back("magic duck spawner"); };
    bus->RegisterHandler<GameRoomEventArgs>([this](const GameRoomEventArgs& e) {
        if (e.EventType == GameRoomEventType::RoomActivated) log.push_back("room activated");
    });
    auto state = MakeState();
    state->Initialize(MakeInfo(), false);
    Step(30);
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_TRUE(Logged("camera to room 0 over 4.0"));
    // Position gives the index of a matching log entry, or -1 when there is none.
    EXPECT_EQ(Position("towers"), -1) << "the room is built only once the persistent resources are in";
    EXPECT_TRUE(Logged("hud created"));

    // Releases the second half of the load: towers, intro, spawner and room activation can only
    // follow now.
    pool->persistent.SetResult();
    Step(30);
    EXPECT_NE(Position("towers 0 at frame"), -1);
    // Snapshot 0 has to come before the towers are built, and snapshot 1 after the room's
    // post-construction.
    EXPECT_LT(Position("snapshot 0"), Position("towers"));
    EXPECT_GT(Position("snapshot 1"), Position("post-construction 0"));
    EXPECT_TRUE(Logged("intro first"));
    EXPECT_GT(Position("magic duck spawner"), Position("intro first"));
    EXPECT_LT(Position("magic duck spawner"), Position("room activated"));
    EXPECT_TRUE(screens->input);
    EXPECT_TRUE(run->allowedToPause);
    EXPECT_FALSE(loading->showing);
    EXPECT_LT(Position("run initialized"), Position("camera"));
}

TEST_F(BaseRunStateTests, TheLoadWaitsUntilTheLaunchHasMarkedTheRunSystemsReady) {
    // Replaces the ready status of the fixture before the state is built. The test keeps the
    // pointer so that it can mark the same object ready later.
    auto notReady = std::make_shared<Run::RunSystemsStatus>();
    services->RunSystems = notReady;
    auto state = MakeState();
    state->Initialize(MakeInfo(), false);
    // Enough frames for a normal entry to finish, so a missing "run initialized" means the load is
    // really waiting and not just slow.
    Step(40);
    EXPECT_FALSE(Logged("run initialized"));
    EXPECT_FALSE(screens->input);
    notReady->SetReady();
    Step(40);
    EXPECT_TRUE(Logged("run initialized"));
    EXPECT_TRUE(screens->input);
}

TEST_F(BaseRunStateTests, TheLoadingScreenIsTheChaptersAndTheArenasForAnArenaLevel) {
    auto state = Enter();
    auto arena = MakeInfo();
    arena->StartRunInfo->LevelDefinition->m_runType = Run::RunType::Arena;
    // The same state is entered twice, with End in between; the list of loading screens collects
    // both entries, first the chapter's, then the arena's.
    state->End(nullptr);
    state->Initialize(arena, false);
    Step(40);
    EXPECT_EQ(loading->runLoadingScreens, (std::vector<std::string>{"Chapter-3", "Chapter-3 arena"}));
}

TEST_F(BaseRunStateTests, AReuseSkipsTheSceneKeepsTheHandlersOnceMovesTheCameraAtOnceAndSkipsThePersistentResources) {
    services->StopCameraShake = [this] { log.push_back("camera shake stopped"); };
    auto state = Enter();
    EXPECT_FALSE(Logged("camera shake stopped"));
    // From here a load of the persistent resources would never finish. The towers can only appear
    // if the reuse does not wait for them, and the load count stays at 1.
    pool->completeAtOnce = false;
    log.clear();
    state->Initialize(MakeInfo(), true);
    Step(40);
    EXPECT_TRUE(Logged("camera shake stopped"));
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_EQ(pool->loads, 1);
    EXPECT_TRUE(Logged("run reinitialized"));
    // A first entry moves the camera over 4.0, a reuse over 0.0.
    EXPECT_TRUE(Logged("camera to room 0 over 0.0"));
    EXPECT_NE(Position("towers 0"), -1);

    // Two entries have passed by now. If the second had registered its handlers again, this one
    // event would count two reloads.
    bus->Send(ReloadRoomRequestedEventArgs{});
    Step(10);
    EXPECT_EQ(run->progress->NumberOfReloadRoomUsed, 1) << "one handler per event through reuses";
    state->End(nullptr);
    bus->Send(ReloadRoomRequestedEventArgs{});
    Step(10);
    EXPECT_EQ(run->progress->NumberOfReloadRoomUsed, 1) << "End removes the handlers";
}

TEST_F(BaseRunStateTests, EndingOrDestroyingTheStateMidLoadStopsTheLoadAndItsPropCachingAndGivesInputBack) {
    for (bool optimized : {true, false}) {
        // Covers both ways out for both drivers: an explicit End, and destruction without End,
        // which has to stop the work just the same.
        for (bool destroy : {false, true}) {
            services->RunConfiguration.ShouldUseOptimizedFlow = optimized;
            // With ten frames for each load, the three steps below stop in the middle, and the
            // twenty after the end give a surviving load time to show itself in the log.
            loader->loadFrames = 10;
            loader->propFrames = 10;
            log.clear();
            auto state = MakeState();
            state->Initialize(MakeInfo(), false);
            Step(3);
            EXPECT_FALSE(screens->input);
            if (destroy) {
                state.reset();
            } else {
                state->End(nullptr);
            }
            Step(20);
            // The streamed flags tell which of the four combinations failed.
            EXPECT_EQ(Position("camera"), -1) << optimized << destroy;
            EXPECT_EQ(Position("towers"), -1);
            EXPECT_FALSE(Logged("props cached")) << optimized << destroy;
            EXPECT_TRUE(screens->input);
        }
    }
}

TEST_F(BaseRunStateTests, QuittingWhileTheRunLoadsEndsTheLoadQuietlyWithoutTheFirstRoom) {
    // Reports quitting from the start. The load still gets as far as initializing the run, but
    // must stop before the HUD and the towers.
    services->IsQuitting = [] { return true; };
    for (bool optimized : {true, false}) {
        services->RunConfiguration.ShouldUseOptimizedFlow = optimized;
        log.clear();
        auto state = Enter();
        EXPECT_TRUE(Logged("run initialized")) << optimized;
        EXPECT_EQ(Position("towers"), -1);
        EXPECT_EQ(Position("hud created"), -1);
        EXPECT_FALSE(Logged("error popup"));
        // FrameTest::log holds the engine's log messages, while the plain log holds the entries of
        // the fakes. Quitting must leave no error in the first and no popup in the second.
        EXPECT_FALSE(FrameTest::log.Contains(Engine::LogType::Error, "ProbeRunState"));
        state->End(nullptr);
    }
}

TEST_F(BaseRunStateTests, GetBirdBackIsOffFromTheFirstLevelBelowTheConfiguredOne) {
    services->BirdBackConfig = [](const Run::IRunStateRun&) {
        Configuration::GetBirdBackConfig config;
        config.EnableDestructometerFromSagaLevel = 3;
        return config;
    };
    // With the configured level at 3, levels 1 and 2 are disabled and level 3 is enabled again.
    // Level 0 lies below 3 too but stays enabled, so the lower bound matters as much as the upper
    // one.
    for (auto [level, disabled] : std::vector<std::pair<int32_t, bool>>{{0, false}, {1, true}, {2, true}, {3, false}}) {
        // A fresh fake for each level, so that a disabled flag from the level before cannot carry
        // over.
        run->getBirdBack = FakeGetBirdBack{};
        auto info = MakeInfo();
        info->StartRunInfo->TotalLevelNumber = level;
        auto state = Enter(info);
        EXPECT_EQ(run->getBirdBack.disabled, disabled) << "level " << level;
        EXPECT_FLOAT_EQ(run->getBirdBack.multiplier, services->TweakData.GetBirdBackGlobalMutliplier);
        state->End(nullptr);
    }
}

TEST_F(BaseRunStateTests, EachEntryTakesTheRunSettingsAndTuningOfTheCurrentMasterConfiguration) {
    auto gameData = std::make_shared<Player::GameDataProvider>(nullptr);
    gameData->Init(nullptr);
    services->GameData = gameData;
    struct Case {
        float globalBirdBack;
        bool optimizedFlow;
    };
    // Both cases share one provider whose data changes in between. A state that held on to the
    // values of the first pass would fail the second.
    for (const Case& c : {Case{2.0f, false}, Case{4.0f, true}}) {
        SCOPED_TRACE(c.globalBirdBack);
        // The master data changes between the runs.
        gameData->TweakData()->GetBirdBackGlobalMutliplier = c.globalBirdBack;
        gameData->GameMasterData()->RunConfiguration->ShouldUseOptimizedFlow = c.optimizedFlow;
        run->getBirdBack = FakeGetBirdBack{};
        loading->calls.clear();
        auto info = MakeInfo();
        info->StartRunInfo->LevelDefinition->m_getBirdBackMultiplier = 1.5f;
        auto state = MakeState();
        state->showLoadingOnEnter = false;
        state->Initialize(info, false);
        Step(40);
        // The global value is multiplied by the level's own: 2.0 * 1.5 = 3.0 in the first case and
        // 4.0 * 1.5 = 6.0 in the second.
        EXPECT_FLOAT_EQ(run->getBirdBack.multiplier, c.globalBirdBack * 1.5f);
        // Of a state that asks for no loading screen on entry, only the routine-driven load shows one.
        EXPECT_EQ(std::count(loading->calls.begin(), loading->calls.end(), "show loading") > 0, !c.optimizedFlow);
        state->End(nullptr);
    }
}

TEST_F(BaseRunStateTests, ATestRunBuildsNoLoaderAndOneWithoutARoomFailsToTheMenu) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    // Hands out the fixture's run but no room, so the entry gets past finding the run and fails on
    // the room.
    struct Scene final : Run::ITestRunScene {
        std::shared_ptr<Run::IRunStateRun> run;
        std::shared_ptr<Run::IRunStateRun> FindRun() override { return run; }
        Run::IRunStateRoom* FindRoom() override { return nullptr; }
    };
    auto scene = std::make_shared<Scene>();
    scene->run = run;
    services->TestRunScene = scene;
    auto info = MakeInfo();
    info->StartRunInfo->Mode = Run::RunMode::TestRun;
    auto state = MakeState();
    state->Initialize(info, false);
    Step(10);
    // A test run takes its objects from the scene, so the factory must not have been asked for a
    // loader.
    EXPECT_EQ(factory->created, 0);
    EXPECT_TRUE(Logged("error popup"));
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "[ProbeRunState.Initialize()]"));
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "Missing 'room' object in test run"));
    EXPECT_TRUE(screens->input);
    EXPECT_TRUE(run->allowedToPause);
    // Stops the test here if no popup was opened, since calling an empty function below would
    // throw.
    ASSERT_TRUE(screens->errorClose);
    EXPECT_TRUE(requests.empty());
    // Stands for the player closing the popup. The request for the menu must come from this call,
    // not from the failure itself.
    screens->errorClose();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameStateKey::Menu);
}

TEST_F(BaseRunStateTests, AFailingLoadOfEitherDriverGivesTheUIBackAndLeavesAfterThePopup) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    for (bool optimized : {true, false}) {
        services->RunConfiguration.ShouldUseOptimizedFlow = optimized;
        requests.clear();
        log.clear();
        {
            // First failure: no scene name. The inner scope destroys this state before the next
            // one starts on the same bus.
            auto state = MakeState("");
            state->Initialize(MakeInfo(), false);
            Step(10);
            EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "Level to load is not set"));
            state->End(nullptr);
        }
        // Second failure: the name is there, but the loader throws, and the exception's text has
        // to reach the log under either driver.
        loader->throwOnLoad = true;
        auto state = MakeState();
        state->Initialize(MakeInfo(), false);
        Step(10);
        EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "the terrain is broken")) << optimized;
        EXPECT_TRUE(screens->input);
        EXPECT_FALSE(loading->showing);
        ASSERT_TRUE(screens->errorClose);
        screens->errorClose();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().RequestedState(), GameStateKey::Menu);
        // The state info is held by its base type; the cast proves that the menu gets its own
        // kind, here with no entry action and no completed level.
        const auto* menu = dynamic_cast<const MenuStateInfo*>(requests.back().StateInfo().get());
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->EntryAction, ChapterScreenEntryAction::None);
        EXPECT_FALSE(menu->CompletedLevel);
        loader->throwOnLoad = false;
        // Drops the callback of this pass, so that it cannot satisfy the check of the next one.
        screens->errorClose = nullptr;
        state->End(nullptr);
    }
}

TEST_F(BaseRunStateTests, TheRoutineDriverShowsTheLoadingScreenRegardlessAndTheTaskDriverOverlapsThePropCaching) {
    // Two waits of ten frames each: overlapped they cost about ten frames, one after the other
    // about twenty.
    loader->propFrames = 10;
    loader->loadFrames = 10;
    std::vector<int> towersAt;
    for (bool optimized : {true, false}) {
        services->RunConfiguration.ShouldUseOptimizedFlow = optimized;
        log.clear();
        loading->calls.clear();
        // Restarts the frame count, so that the numbers of both passes are measured from their own
        // entry.
        frame = 0;
        auto state = MakeState();
        state->showLoadingOnEnter = false;
        state->Initialize(MakeInfo(), false);
        Step(60);
        const int at = Position("towers 0 at frame ");
        ASSERT_NE(at, -1) << optimized;
        // Cuts the fixed text off the entry and reads the rest as a number: "towers 0 at frame 14"
        // would give 14.
        towersAt.push_back(std::stoi(log[static_cast<size_t>(at)].substr(std::string("towers 0 at frame ").size())));
        const bool shown =
            std::find(loading->calls.begin(), loading->calls.end(), "show loading") != loading->calls.end();
        EXPECT_EQ(shown, !optimized);
        state->End(nullptr);
    }
    // The loop runs the optimized flow first, so index 0 is the task driver and index 1 the
    // routine driver. The expected gap is the ten frames of prop caching, with one frame of leeway
    // on either side.
    EXPECT_GE(towersAt[1] - towersAt[0], 9);
    EXPECT_LE(towersAt[1] - towersAt[0], 11);
}

TEST_F(BaseRunStateTests, AScoreEventRunPlaysItsExtraCardsBeforeInputAndSnapshotsThemAfter) {
    struct Extra final : IRunExtraCardProvider {
        bool HasExtraCards() const override { return true; }
        std::vector<std::shared_ptr<Cards::Card>> GetExtraCards() override {
            return Cardgame::Testing::MakeCards({"Chili", "DarEzid"});
        }
    };
    services->ExtraCards = std::make_shared<Extra>();
    auto start = std::make_shared<StartEventRunInfo>();
    start->EventType = EventRunType::ScoreEvent;
    auto config = std::make_shared<Run::RunConfig>();
    config->RunType = Run::RunType::Event;
    start->RunConfig = config;
    std::vector<bool> inputAtCard;
    // Notes whether input was on at each post-construction snapshot, as the final state alone
    // could not show when it came back.
    bus->RegisterHandler<RoomSnapshotEventArgs>([this, &inputAtCard](const RoomSnapshotEventArgs& e) {
        if (e.EventAction == RoomSnapshotEventArgs::Action::TakePostConstruction) inputAtCard.push_back(screens->input);
    });
    auto state = Enter(MakeInfo(3, start));
    EXPECT_TRUE(Logged("extra Chili"));
    EXPECT_TRUE(Logged("extra DarEzid"));
    EXPECT_EQ(run->progress->NumberOfExtraCardsBroughtIntoRun, 2);
    const int lastCard = Position("extra DarEzid");
    int lastSnapshot = -1;
    // The snapshot is taken twice, so the loop keeps the last match; that one must lie after the
    // last extra card.
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "snapshot 1") lastSnapshot = static_cast<int>(i);
    }
    EXPECT_GT(lastSnapshot, lastCard);
    // One snapshot for the built room and a second after the extra cards. Input must still be off
    // at the second.
    ASSERT_EQ(inputAtCard.size(), 2u);
    EXPECT_FALSE(inputAtCard[1]) << "input comes back only after the extra cards";
    EXPECT_TRUE(screens->input);
}

TEST_F(BaseRunStateTests, RoomsFollowOneAnotherAndTheLastRoomLoadsNothing) {
    auto state = Enter();
    log.clear();
    CompleteRoom();
    Step(30);
    EXPECT_TRUE(Logged("terrain 1"));
    EXPECT_TRUE(Logged("room 0 physics off")) << "the previous room stops without killing velocities";
    EXPECT_TRUE(Logged("camera to room 1 over 4.0"));
    EXPECT_TRUE(Logged("towers 1 at frame " + std::to_string(frame - 0)) || Position("towers 1 at frame") != -1);
    EXPECT_TRUE(screens->input);
    EXPECT_TRUE(run->allowedToPause);
    // Moves on from room 1. The log is cleared after this load, so a terrain entry found at the
    // end could only come from completing the last room.
    CompleteRoom();
    Step(30);
    log.clear();
    CompleteRoom();
    Step(30);
    EXPECT_EQ(Position("terrain"), -1);
}

TEST_F(BaseRunStateTests, AReloadKillsVelocitiesBuildsFastRestoresBothSnapshotsAndCountsIt) {
    auto state = Enter();
    log.clear();
    const int32_t before = frame;
    bus->Send(ReloadRoomRequestedEventArgs{});
    Step(5);
    // Unlike a change of rooms, a reload also kills the velocities, and its camera move takes 0.1
    // instead of 4.0.
    EXPECT_TRUE(Logged("room 0 physics off killing"));
    EXPECT_TRUE(Logged("terrain 0 offset fast"));
    EXPECT_TRUE(Logged("camera to room 0 over 0.1"));
    EXPECT_NE(Position("towers 0 fast"), -1);
    // Snapshot 2 is restored before the towers are rebuilt; snapshot 3 belongs to the same reload
    // and must also appear.
    EXPECT_LT(Position("snapshot 2"), Position("towers 0 fast"));
    EXPECT_NE(Position("snapshot 3"), -1);
    EXPECT_EQ(run->progress->NumberOfReloadRoomUsed, 1);
    EXPECT_FALSE(run->reloading);
    EXPECT_LE(frame - before, 5) << "no one-second boss wait";
}

TEST_F(BaseRunStateTests, AFailedReloadClearsTheReloadFlagGivesTheUIBackAndLeavesAfterThePopup) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    auto state = Enter();
    // Set only after Enter, so the first room loads normally and the reload is the part that
    // fails.
    loader->throwOnTerrain = true;
    bus->Send(ReloadRoomRequestedEventArgs{});
    Step(5);
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "[ProbeRunState.ReloadRoomAsync()]"));
    EXPECT_FALSE(run->reloading);
    EXPECT_TRUE(screens->input);
    EXPECT_TRUE(run->allowedToPause);
    ASSERT_TRUE(screens->errorClose);
    screens->errorClose();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].RequestedState(), GameStateKey::Menu);
}

TEST_F(BaseRunStateTests, WhilePausedRoomLoadsAndRunEndsWaitForTheResume) {
    auto state = Enter();
    state->ShowPauseScreen();
    ASSERT_EQ(screens->pauses.size(), 1u);
    log.clear();
    // Both things a pause must hold back happen here: a finished room, which would load the next,
    // and the end of the run.
    CompleteRoom();
    run->end.Raise(RunFinishedEventType::RunFailed);
    Step(30);
    EXPECT_EQ(Position("terrain"), -1);
    EXPECT_TRUE(state->ended.empty());
    // Cancelling the pause screen resumes the run, and both held-back steps must then take place.
    screens->pauses[0]->Cancelled.Invoke();
    Step(30);
    EXPECT_TRUE(Logged("terrain 1"));
    EXPECT_EQ(state->ended, std::vector<RunFinishedEventType>{RunFinishedEventType::RunFailed});
}

TEST_F(BaseRunStateTests, LeavingThroughThePauseMenuDropsTheHeldBackRoomLoad) {
    auto state = Enter();
    state->ShowPauseScreen();
    log.clear();
    CompleteRoom();
    // Leaves by the menu button instead of resuming. The run is given up, and thirty frames later
    // the next room must still not have loaded.
    screens->pauses[0]->BackToMenu.Invoke();
    Step(30);
    EXPECT_TRUE(Logged("gave up"));
    EXPECT_EQ(Position("terrain"), -1);
}

TEST_F(BaseRunStateTests, APauseRequestWhileTheMenuClosesIsIgnoredUntilTheForceExitDelay) {
    auto state = Enter();
    state->ShowPauseScreen();
    EXPECT_EQ(screens->sleepTimeouts, std::vector<int32_t>{-2});
    // Starts the closing of the menu. A request after 0.1 s is ignored; one after 0.2 s hides the
    // old screen and opens a second.
    screens->pauses[0]->ExitStarted.Invoke();
    Step(1);  // 0.1 s
    state->ShowPauseScreen();
    EXPECT_EQ(screens->pauses.size(), 1u);
    EXPECT_FALSE(Logged("pause hidden"));
    Step(1);  // 0.2 s
    state->ShowPauseScreen();
    EXPECT_TRUE(Logged("pause hidden"));
    ASSERT_EQ(screens->pauses.size(), 2u);
    // Only now is the pause over: the sleep timeout changes from -2 to -1 and the state lets go of
    // its screen.
    screens->pauses[1]->Exited.Invoke();
    EXPECT_EQ(screens->sleepTimeouts.back(), -1);
    EXPECT_EQ(state->PauseScreen(), nullptr);
}

TEST_F(BaseRunStateTests, AReachedTargetCompletesTheRunOnceItRunsAndTheAquilorCallerIsNoted) {
    auto state = Enter();
    // Reaching the target during a room transition must not be lost, only put off until the run is
    // running.
    run->state = Run::RunState::RoomTransition;
    bus->Send(TargetLevelEventArgs{false, 1.0f});
    bus->Send(TargetLevelEventArgs{true, 1.0f});
    Step(3);
    EXPECT_FALSE(Logged("complete scheduled"));
    run->state = Run::RunState::Running;
    Step(1);
    // Counts exactly one, so the waiting completion is neither dropped nor scheduled twice.
    EXPECT_EQ(std::count(log.begin(), log.end(), "complete scheduled"), 1);

    bus->Send(SpellStartedEventArgs{"Chili"});
    EXPECT_FALSE(Logged("aquilor on"));
    bus->Send(SpellStartedEventArgs{"AquilorCaller"});
    EXPECT_TRUE(Logged("aquilor on"));
}

TEST_F(BaseRunStateTests, TheBackButtonPausesOnlyAPausableRunWithoutPopups) {
    auto state = Enter();
    // The two obstacles are tried one at a time, first an open popup, then a run that must not
    // pause, so each has to block the button alone.
    screens->popupStackEmpty = false;
    bus->Send(AndroidBackButtonPressedEventArgs{});
    run->shouldPause = false;
    screens->popupStackEmpty = true;
    bus->Send(AndroidBackButtonPressedEventArgs{});
    EXPECT_TRUE(screens->pauses.empty());
    run->shouldPause = true;
    bus->Send(AndroidBackButtonPressedEventArgs{});
    EXPECT_EQ(screens->pauses.size(), 1u);
}

TEST_F(BaseRunStateTests, AFreeRefillWithoutAbilityBirdsRemindsOfAbilitiesAndCustomCardsAreDealtExactly) {
    auto state = Enter();
    refills->amount = 2;
    run->dealer.redrawResult = Cardgame::Testing::MakeCards({"DarEzid"});
    // A free refill takes its number from the refills, 2, and not the 5 passed in, and deals
    // without the 0.5 delay.
    state->HandleOnMoreCardsBoughtOutOfBirds(0, 5, false, 0.5f, {}, OutOfBirdsCurrencyType::Free);
    EXPECT_TRUE(Logged("redraw 2 at 0.00"));
    EXPECT_EQ(director->reminders, std::vector<std::string>{"level-7"});
    EXPECT_EQ(refills->used, 1);
    EXPECT_EQ(run->progress->TimesExtraBirdsWasReceivedForFree, 1);

    // This redraw contains an ability bird, so the number of reminders must stay at one.
    run->dealer.redrawResult = Cardgame::Testing::MakeCards({"RadirEvar"});
    state->HandleOnMoreCardsBoughtOutOfBirds(0, 5, false, 0.5f, {}, OutOfBirdsCurrencyType::Free);
    run->dealer.redrawResult = Cardgame::Testing::MakeCards({"DarEzid"});
    // A paid refill uses the arguments as passed: 3 cards at 0.50.
    state->HandleOnMoreCardsBoughtOutOfBirds(80, 3, true, 0.5f, {}, OutOfBirdsCurrencyType::Gems);
    EXPECT_TRUE(Logged("redraw 3 at 0.50"));
    EXPECT_EQ(director->reminders.size(), 1u) << "a refill with an ability bird or a paid one reminds of nothing";
    EXPECT_EQ(run->progress->TimesExtraBirdsWasBought, 1);

    log.clear();
    const int32_t birdsBoughtBefore = run->progress->BirdsBought;
    // The chosen cards take precedence over the count: two are listed, so two are dealt and
    // counted although 3 is passed, and no redraw happens.
    state->HandleOnMoreCardsBoughtOutOfBirds(80, 3, false, 0.5f, Cardgame::Testing::MakeCards({"PinkBird", "DarEzid"}),
                                             OutOfBirdsCurrencyType::Gems);
    EXPECT_TRUE(Logged("custom 2"));
    EXPECT_EQ(Position("redraw"), -1);
    EXPECT_EQ(run->progress->TimesSelectExtraBirdsWasBought, 1);
    EXPECT_TRUE(run->progress->HasBoughtMoreBirds);
    EXPECT_EQ(run->progress->BirdsBought, birdsBoughtBefore + 2) << "the two chosen birds count as bought";
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
