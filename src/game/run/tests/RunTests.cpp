/*
 * Runs a real Run component frame by frame against fake rooms and a fake hand, and checks when it
 * starts, fails, completes and lets go of shared state. Start initializes the run and enters the
 * first room; tests then change the room's flags or the hand's cards, report movement, send events
 * and let frames pass. The fixture collects each end of the run together with its scaled time, so
 * delays can be measured. The time scale, the service locator and the current run are global, and
 * several tests check that a run which is set up again or destroyed leaves nothing of its own
 * there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include "game/birds/tests/BirdTestSupport.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/deck/tests/DeckTestSupport.h"
#include "game/level/LevelDefinitions.h"
#include "game/level/SlingshotEvents.h"
#include "game/objects/time/TimeManager.h"
#include "game/ports/events/DailyChallengeFailureMarks.h"
#include "player/controller/PlayerDataController.h"
#include "game/orchestration/pause/FastForwardController.h"
#include "game/orchestration/pause/PauseController.h"
#include "game/orchestration/room/RoomPhysicsHelpers.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/run/Run.h"
#include "game/run/RunEvents.h"
#include "game/objects/ports/LevelObjectPorts.h"
#include "game/run/RunHand.h"
#include "game/run/ScoreEvents.h"
#include "game/orchestration/getbirdback/GetBirdBack.h"
#include "game/orchestration/root/Game.h"
#include "game/run/Room.h"
#include "commons/system/ServiceLocator.h"
#include "game/run/SlowmotionController.h"
#include "game/run/TestRunScene.h"
#include "game/screens/RunScreenContracts.h"

namespace Brask::Tezra::Run::Testing {
namespace {

using GameStates::RunFinishedEventType;

// Starts with no cards, so handing it to a run as it stands is enough to begin the countdown to
// failure. Raise `cards` to stop that.
struct RunTestsFakeHand final : IRunHand {
    int32_t cards = 0;
    std::string hatSet;
    bool IsOutOfCards() const override { return cards == 0; }
    int32_t NumberOfCardsInHand() const override { return cards; }
    void SetOverrideHatSet(const std::string& id) override { hatSet = id; }
};

// A room whose state, objective and slingshot are plain fields, so tests steer the run through
// them. The types are spelled with Tezra::Run because the methods RoomState and Slingshot hide the
// types of the same name inside the class.
class RunRoom final : public FakeRoom {
public:
    using FakeRoom::FakeRoom;
    Tezra::Run::RoomState state = Tezra::Run::RoomState::Running;
    bool primaryComplete = false;
    Tezra::Run::Slingshot* slingshot = nullptr;
    Tezra::Run::RoomState RoomState() const override { return state; }
    void SetRoomState(Tezra::Run::RoomState value) override { state = value; }
    bool IsPrimaryObjectiveComplete() const override { return primaryComplete; }
    Tezra::Run::Slingshot* Slingshot() const override { return slingshot; }
};

// Holds one live Run plus the objects it points at. `hand` and the rooms belong to the fixture,
// and the run gets only plain pointers to them. Tests that destroy the run must not touch `theRun`
// afterwards.
class RunTest : public BirdTest {
protected:
    RunTest() {
        // Time scale requests are static state, so they are cleared before and after each test; a
        // pause left over from one test would freeze the scaled time of the next.
        Game::TimeManager::ResetForTests();
        // Registered before the run is created, so that its announcement cannot be missed.
        bus->RegisterHandler<GameStates::ComponentLoadedEventArgs<IRunStateRun>>(
            std::function<void(const GameStates::ComponentLoadedEventArgs<IRunStateRun>&)>(
                [this](const GameStates::ComponentLoadedEventArgs<IRunStateRun>& e) { announced = e.Component; }));
        Engine::GameObject* object = Engine::GameObject::Create("Run");
        object->SetActive(false);
        theRun = object->AddComponent<Tezra::Run::Run>();
        object->SetActive(true);
        // The scaled time is stored at the moment of the end itself, which makes delays
        // independent of how many frames a test runs afterwards.
        endConnection = theRun->End().Subscribe([this](RunFinishedEventType type) {
            ends.push_back(type);
            endTimes.push_back(Engine::Time::ScaledTime());
        });
    }
    ~RunTest() override { Game::TimeManager::ResetForTests(); }

    // Initialized with `rooms` rooms, in the first room, activated.
    void Start(RunType type = RunType::Normal, int32_t rooms = 3) {
        // The number of room definitions is the run's number of rooms, so index `rooms` - 1 is the
        // last room. Initialize has to come before EnterRoom, which sends the run's own start info
        // along with the event.
        auto info = std::make_shared<StartRunInfo>();
        info->LevelDefinition = std::make_shared<Level::LevelDefinition>();
        info->LevelDefinition->m_roomDefinitions->resize(static_cast<size_t>(rooms));
        info->LevelDefinition->m_runType = type;
        theRun->Initialize(info);
        EnterRoom(0);
    }
    // Sets the room as current before announcing its activation. Earlier rooms stay in
    // `roomsMade`, so pointers already given to the run or put into events remain valid.
    void EnterRoom(int32_t index) {
        roomsMade.push_back(std::make_unique<RunRoom>(index));
        theRun->SetCurrentRoom(static_cast<IRoom*>(roomsMade.back().get()));
        bus->Send(GameStates::GameRoomEventArgs(GameStates::GameRoomEventType::RoomActivated, roomsMade.back().get(),
                                                theRun->StartRunInfo()));
    }
    RunRoom& CurrentRoom() { return *roomsMade.back(); }
    // Frames until the predicate holds (at most `limit`); the scaled time it took.
    float Until(const std::function<bool()>& done, int32_t limit = 5000) {
        // The predicate is checked before each frame, so one that already holds costs no time. If
        // it never holds, the loop gives up and still returns the elapsed time, so callers have to
        // check that value or the state. A frame lasts 0.02 s at normal speed, which makes the
        // default limit about 100 s.
        const float start = Engine::Time::ScaledTime();
        for (int32_t i = 0; i < limit && !done(); ++i) Frames(1);
        return Engine::Time::ScaledTime() - start;
    }
    // Sends the same event as a real shot. A null shootable is enough where only the number of
    // shots matters.
    void Fire(Shootable* shootable, bool exempt = false) {
        FireSlingshotEventArgs fire;
        fire.Shootable = shootable;
        fire.ExemptFromShootablesFiredCount = exempt;
        bus->Send(fire);
    }

    Tezra::Run::Run* theRun = nullptr;
    RunTestsFakeHand hand;
    std::vector<std::unique_ptr<RunRoom>> roomsMade;
    std::vector<RunFinishedEventType> ends;
    std::vector<float> endTimes;
    std::shared_ptr<IRunStateRun> announced;
    Runtime::Connection endConnection;
};

// The run stays in Loading until it is initialized and its first room activated. The announcement
// is looked at after one frame.
TEST_F(RunTest, TheRunAnnouncesItselfSetsItselfCurrentAndStartsWithTheFirstRoom) {
    auto started = Record<RunStartedEventArgs>();
    Frames(1);
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->AsRun(), theRun);
    EXPECT_EQ(runInfo->CurrentRun(), theRun);
    EXPECT_EQ(theRun->RunState(), RunState::Loading);
    Start();
    EXPECT_EQ(theRun->RunState(), RunState::Running);
    EXPECT_EQ(theRun->NumRooms(), 3);
    EXPECT_TRUE(theRun->IsAtFirstRoom());
    EnterRoom(1);
    EXPECT_EQ(started->size(), 1u);  // only the first activation
    EXPECT_NE(theRun->CardDealer(), nullptr);
    EXPECT_NE(theRun->RunProgress(), nullptr);
}

// 500 frames are 10 s, far beyond the 3 s delay and the 1 s end of a normal failure. No frame
// passes between setting the empty hand and meeting the last room's objective, so no countdown can
// begin in the first room.
TEST_F(RunTest, WithoutAHandOrAtTheLastRoomWithItsObjectiveMetTheRunNeverFails) {
    Start(RunType::Normal, 2);
    Frames(500);
    EXPECT_EQ(theRun->RunState(), RunState::Running);
    theRun->SetRunHand(&hand);  // empty
    EnterRoom(1);
    CurrentRoom().primaryComplete = true;
    Frames(500);
    EXPECT_EQ(theRun->RunState(), RunState::Running);
    EXPECT_TRUE(ends.empty());
}

// Failure has two steps: an empty hand and stillness for about 3 s lead to Failing, and 1 s later
// the end event is sent, once only.
TEST_F(RunTest, AnEmptyHandWithNothingMovingFailsAboutThreeSecondsLaterAndEndsOneSecondAfter) {
    Start();
    theRun->SetRunHand(&hand);
    const float failedAfter = Until([&] { return theRun->RunState() == RunState::Failing; });
    EXPECT_NEAR(failedAfter, 3.0f, 0.1f);
    const float endedAfter = Until([&] { return !ends.empty(); });
    EXPECT_NEAR(endedAfter, 1.0f, 0.05f);
    Frames(100);
    EXPECT_EQ(ends, std::vector<RunFinishedEventType>{RunFinishedEventType::RunFailed});  // once

    // New cards bring the failed run back.
    hand.cards = 2;
    // The hand is filled before the event, since a run with an empty hand would count down again.
    // The 300 frames are 6 s, longer than the 4 s a new failure would need.
    bus->Send(Cardgame::RedrawCardsEventArgs{});
    EXPECT_EQ(theRun->RunState(), RunState::Running);
    Frames(300);
    EXPECT_EQ(theRun->RunState(), RunState::Running);
}

TEST_F(RunTest, AFailDelayInterruptedByMovementResumesWhereItStood) {
    Start();
    theRun->SetRunHand(&hand);
    Frames(51);  // the delay was set at the first frame: 1 s of it is gone
    const float left = theRun->DelayToFail();
    EXPECT_NEAR(left, 2.0f, 0.05f);
    // Reporting movement every frame for 2 s must not use up any of the delay; it is frozen,
    // neither reset to 3 s nor running on.
    for (int32_t i = 0; i < 100; ++i) {
        theRun->DestructableMoved(nullptr);
        Frames(1);
    }
    EXPECT_FLOAT_EQ(theRun->DelayToFail(), left);
    const float failedAfter = Until([&] { return theRun->RunState() == RunState::Failing; });
    // Movement still counts for 1 s after its last report, then the remaining 2 s run down: about
    // 3 s in total.
    EXPECT_NEAR(failedAfter, 1.0f + left, 0.1f);  // the movement's last second, then the rest
}

// Movement is reported every frame, so the ordinary countdown, which needs stillness, can never
// finish. The failure comes from the separate 30 s limit, measured in scaled time, which passes
// 2.5 times as fast here.
TEST_F(RunTest, WithFastForwardAnEmptyHandFailsAfterThirtySecondsEvenWhileBodiesMove) {
    Start();
    theRun->SetRunHand(&hand);
    theRun->ActivateFastForward();
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.5f);
    const float failedAfter = Until([&] {
        theRun->DestructableMoved(nullptr);
        return theRun->RunState() == RunState::Failing;
    });
    EXPECT_NEAR(failedAfter, 30.0f, 0.2f);
    Until([&] { return !ends.empty(); });
    EXPECT_FALSE(theRun->IsFastForwardActive());  // the end switches it off
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// The half second runs out long before the 200 frames (4 s) are over, yet the end is held back.
// Once the room runs, it follows within two frames and the delay does not start anew. No hand is
// set, so the scheduled failure is the only one possible.
TEST_F(RunTest, AFailureWaitsWhileTheCurrentRoomHasNotStarted) {
    Start();
    theRun->ScheduleFailRun(0.5f);
    CurrentRoom().state = RoomState::NotStarted;
    Frames(200);
    EXPECT_TRUE(ends.empty());
    CurrentRoom().state = RoomState::Running;
    Frames(2);
    EXPECT_EQ(ends, std::vector<RunFinishedEventType>{RunFinishedEventType::RunFailed});
}

// Score and hunt levels have no completed end: their last room finishes the run as failed.
// Completing the first of the two rooms must leave the run going.
TEST_F(RunTest, TheLastRoomEndsScoreAndHuntLevelsAsFailedAfterOneSecondAndOthersAsCompletedAfterTwo) {
    struct Case {
        RunType type;
        RunFinishedEventType end;
        float delay;
    };
    for (const Case& c : std::vector<Case>{{RunType::ScoreLevel, RunFinishedEventType::RunFailed, 1.0f},
                                           {RunType::HuntLevel, RunFinishedEventType::RunFailed, 1.0f},
                                           {RunType::Normal, RunFinishedEventType::RunCompleted, 2.0f},
                                           {RunType::Boss, RunFinishedEventType::RunCompleted, 2.0f}}) {
        // One run serves all cases, so the collected ends are cleared and the run is set up afresh
        // before each; otherwise the check for exactly one end would count earlier cases.
        ends.clear();
        endTimes.clear();
        theRun->ReInitialize(nullptr);
        Start(c.type, 2);
        theRun->RoomCompleted(static_cast<IRoom*>(&CurrentRoom()));  // not the last room
        EXPECT_EQ(theRun->RunState(), RunState::Running) << ToString(c.type);
        EnterRoom(1);
        CurrentRoom().state = RoomState::Completed;
        const float completedAt = Engine::Time::ScaledTime();
        theRun->RoomCompleted(static_cast<IRoom*>(&CurrentRoom()));
        Until([&] { return !ends.empty(); });
        ASSERT_EQ(ends.size(), 1u) << ToString(c.type);
        EXPECT_EQ(ends[0], c.end) << ToString(c.type);
        EXPECT_NEAR(endTimes[0] - completedAt, c.delay, 0.05f) << ToString(c.type);
    }
}

// The shot count starts again in every room: the second case fires two shots after one in the room
// before and must still be a Birdie, not three. Five rooms leave the four completed ones short of
// the last, so the run does not end in between.
TEST_F(RunTest, ARoomDoneInOneShotIsAStrikeInTwoABirdieOtherwiseNoFlair) {
    auto flairs = Record<FlairEventArgs>();
    Start(RunType::Normal, 5);
    for (int32_t shots : {1, 2, 0, 3}) {
        flairs->clear();
        for (int32_t i = 0; i < shots; ++i) Fire(nullptr);
        // With zero counted shots this exempt one is the only shot fired, and the room must give
        // no flair; after one counted shot it must still be a Strike.
        Fire(nullptr, true);  // exempt shots do not count
        theRun->RoomCompleted(static_cast<IRoom*>(&CurrentRoom()));
        std::vector<FlairType> types;
        for (const auto& flair : *flairs) types.push_back(flair.Type);
        const std::vector<FlairType> expected = shots == 1   ? std::vector<FlairType>{FlairType::Strike}
                                                : shots == 2 ? std::vector<FlairType>{FlairType::Birdie}
                                                             : std::vector<FlairType>{};
        EXPECT_EQ(types, expected) << shots;
        EnterRoom(CurrentRoom().RoomIndex() + 1);
    }
    // A room other than the current one is ignored.
    RunRoom stranger(9);
    auto rooms = Record<GameStates::GameRoomEventArgs>();
    theRun->RoomCompleted(static_cast<IRoom*>(&stranger));
    EXPECT_TRUE(rooms->empty());
}

// The second bird fired in a room does not replace the first as the last shootable; it takes over
// only when it opens the next room.
TEST_F(RunTest, OnlyTheFirstShotOfARoomTakesTheShootableAndBodiesStopAtMostOncePerShot) {
    auto stopped = Record<BodiesStoppedMovingEventArgs>();
    Start();
    Shootable* first = MakeBird();
    first->Card = Cardgame::Testing::MakeCard("DarEzid");
    Shootable* second = MakeBird();
    second->Card = Cardgame::Testing::MakeCard("ZoruDevu");
    Fire(first);
    Fire(second);
    EXPECT_EQ(theRun->RunProgress()->LastShootableFired(), "DarEzid");
    EnterRoom(1);
    Fire(second);
    EXPECT_EQ(theRun->RunProgress()->LastShootableFired(), "ZoruDevu");

    // No frame has passed during the three shots so far, so they end in a single stop event, and
    // staying still for 6 s adds no more.
    Frames(300);
    EXPECT_EQ(stopped->size(), 1u);
    Fire(nullptr);
    // Movement reported for 30 frames (0.6 s) holds the event back; the next one comes only after
    // the reports cease.
    for (int32_t i = 0; i < 30; ++i) {
        theRun->ShootableMoved(nullptr);
        Frames(1);
    }
    EXPECT_EQ(stopped->size(), 1u);  // held while the bird flies
    Frames(300);
    EXPECT_EQ(stopped->size(), 2u);
}

// While pause and slow motion are both requested, the pause wins and the scale is 0. Setting the
// run up again must drop both requests, or the time would stand still for the new run.
TEST_F(RunTest, TimeScaleRequestsAreReleasedWhenTheRunIsSetUpAgainOrDestroyed) {
    Start();
    bus->Send(GameStates::PauseMenuToggledEventArgs{true});
    theRun->SlowmotionController()->StartSlowmotion(3.0f, 0.4f, 0.0f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.0f);
    theRun->ReInitialize(nullptr);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(theRun->PauseController()->IsPaused());
    bus->Send(GameStates::PauseMenuToggledEventArgs{true});  // the new controller hears it
    EXPECT_TRUE(theRun->PauseController()->IsPaused());

    theRun->ActivateFastForward();
    // Pause and fast forward are both still requested when the run goes. The frame carries out the
    // destruction, after which neither request may remain, and a late unpause event must change
    // nothing.
    Engine::Object::Destroy(theRun->GameObject());
    Frames(1);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Game::TimeManager::GetCurrentTimeScaleState(), Game::TimeScaleState::None);
    EXPECT_EQ(runInfo->CurrentRun(), nullptr);
    bus->Send(GameStates::PauseMenuToggledEventArgs{false});
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
}

// Level objects reach slow motion through the service locator, which must hand out the run's own
// controller. The third argument is the delay before it begins. After the run is destroyed the
// locator is empty, even though `starter` still holds its pointer here.
TEST_F(RunTest, WhileTheRunLivesTheLevelObjectsStartItsSlowmotion) {
    Frames(1);
    auto starter = ::ServiceLocator<ISlowmotionStarter>::Service();
    ASSERT_TRUE(starter);
    ASSERT_NE(theRun->SlowmotionController(), nullptr);
    EXPECT_EQ(starter.get(), static_cast<ISlowmotionStarter*>(theRun->SlowmotionController()));
    starter->StartSlowmotion(3.0f, 0.4f, 0.5f);
    EXPECT_FLOAT_EQ(theRun->SlowmotionController()->DelayTimer(), 0.5f);
    Engine::Object::Destroy(theRun->GameObject());
    Frames(1);
    EXPECT_FALSE(::ServiceLocator<ISlowmotionStarter>::Service());
}

TEST_F(RunTest, ARunDestroyedWhileTheApplicationQuitsLeavesNoHandlerOnTheBusAndIsNoLongerCurrent) {
    // The handlers of a type only the run hears, from the bus's debug text.
    auto runHandlers = [this] {
        const std::string text = bus->GetDebugInfoText();
        const std::string label = "TutorialHighlightEventArgs Count: ";
        const size_t at = text.find(label);
        return at == std::string::npos ? 0 : std::stoi(text.substr(at + label.size()));
    };
    EXPECT_EQ(runHandlers(), 1);
    Engine::GameObject::Create("Game")->AddComponent<GameStates::Game>();
    loop.Quit();  // the run is destroyed while the application quits
    EXPECT_TRUE(StartScreen::SingletonComponent<GameStates::Game>::IsApplicationQuitting());
    EXPECT_EQ(runHandlers(), 0);
    EXPECT_EQ(runInfo->CurrentRun(), nullptr);
}

// Uses a real Room, since its destruction is what the run has to notice. Pausing stays allowed
// throughout, so the change of ShouldPauseOnSuspend comes from the lost room alone. With no
// current room the run is not at the first room either.
TEST_F(RunTest, ADestroyedRoomIsNoLongerTheCurrentRoom) {
    Start();
    theRun->SetAllowedToPauseAccordingToRunState(true);
    Room* room = Engine::GameObject::Create("Room")->AddComponent<Room>();
    room->Activate();
    theRun->SetCurrentRoom(room);
    EXPECT_EQ(theRun->CurrentRoom(), room);
    EXPECT_TRUE(theRun->ShouldPauseOnSuspend());
    Engine::Object::Destroy(room->GameObject());
    Frames(1);
    EXPECT_EQ(theRun->CurrentRoom(), nullptr);
    EXPECT_FALSE(theRun->ShouldPauseOnSuspend());
    EXPECT_FALSE(theRun->IsAtFirstRoom());
}

// A tutorial highlight and an open pause menu each block the pause on suspend on their own. Each
// is withdrawn before the next step, so no check rests on two causes at once.
TEST_F(RunTest, ThePauseOnSuspendAndTheRoomCompletionFollowTheRunsActivity) {
    Start();
    theRun->SetAllowedToPauseAccordingToRunState(true);
    EXPECT_TRUE(theRun->ShouldPauseOnSuspend());
    bus->Send(TutorialHighlightEventArgs{true});
    EXPECT_FALSE(theRun->ShouldPauseOnSuspend());
    bus->Send(TutorialHighlightEventArgs{false});
    bus->Send(GameStates::PauseMenuToggledEventArgs{true});
    EXPECT_FALSE(theRun->ShouldPauseOnSuspend());
    bus->Send(GameStates::PauseMenuToggledEventArgs{false});

    EXPECT_TRUE(theRun->IsRoomAllowedToComplete());
    theRun->ShootableMoved(nullptr);
    EXPECT_TRUE(theRun->IsRoomAllowedToComplete());  // a flying bird does not hold the room
    // A launch holds the room for its own 0.5 s plus one more second, 1.5 s in all. The arena lock
    // is set only after that release, so it alone explains the last refusal.
    theRun->LauncherLaunching(nullptr, 0.5f);
    EXPECT_FALSE(theRun->IsRoomAllowedToComplete());
    const float released = Until([&] { return theRun->IsRoomAllowedToComplete(); });
    EXPECT_NEAR(released, 1.5f, 0.05f);
    theRun->SetIsRoomLockedFromEndingByPVPArena(true);
    EXPECT_FALSE(theRun->IsRoomAllowedToComplete());
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// Goes through the interfaces that the run states use and checks that they lead back to the same
// run and room objects. FindRun is called while the fixture's run is the only one in the scene; a
// second run is made further down.
TEST_F(RunTest, TheRunStatesFindTheScenesRunAndRoomAndDriveGetBirdBackThroughTheRun) {
    Engine::GameObject* roomObject = Engine::GameObject::Create("Room");
    Room* room = roomObject->AddComponent<Room>();
    SceneTestRunScene scene;
    std::shared_ptr<IRunStateRun> found = scene.FindRun();
    ASSERT_TRUE(found);
    EXPECT_EQ(found->AsRun(), theRun);
    ASSERT_EQ(scene.FindRoom(), room->RunStateRoom());
    EXPECT_EQ(scene.FindRoom()->Room(), room);

    found->SetCurrentRoom(room->RunStateRoom());
    EXPECT_EQ(theRun->CurrentRoom(), room);
    found->SetHand(nullptr);
    EXPECT_EQ(theRun->GetHand(), nullptr);

    // The run's get-bird-back component, initialized through the run states' contract.
    Engine::GameObject* withMeter = Engine::GameObject::Create("MeteredRun");
    // The object stays inactive until both components are on it, so the run finds its GetBirdBack
    // when it comes up. Init then creates the logic, and giving up from the pause menu disables
    // the component.
    withMeter->SetActive(false);
    withMeter->AddComponent<GetBirdBack>();
    auto* metered = withMeter->AddComponent<Tezra::Run::Run>();
    withMeter->SetActive(true);
    IGetBirdBack* meter = metered->RunStateRun()->GetBirdBack();
    ASSERT_NE(meter, nullptr);
    meter->Init(*metered->RunStateRun());
    EXPECT_NE(metered->GetBirdBackComponent()->Logic(), nullptr);
    metered->DidGiveUpFromPauseMenu();
    EXPECT_TRUE(metered->GetBirdBackComponent()->IsDisabled());
    EXPECT_EQ(metered->RequestPossibleEnforcedPigTemplate(), nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing

namespace Brask::Tezra::Run::Testing {
namespace {

// The run type selects the mark: a normal level touches none, while DailyProBoss clears only the
// pro mark at index 1. Storage is written only when a mark was really cleared, so a second call
// saves nothing.
TEST_F(RunTest, BailingOutClearsTheDailyChallengesFailureMarkOfItsKindAndSaves) {
    struct Marks final : Events::IDailyChallengeFailureMarks {
        bool failed[2] = {true, true};
        bool IsLastLevelFailed(bool pro) const override { return failed[pro ? 1 : 0]; }
        void ClearLastLevelFailed(bool pro) override { failed[pro ? 1 : 0] = false; }
    };
    struct Storage final : Player::IPlayerDataStorageController {
        int32_t saves = 0;
        void SaveToLocalStorage() override { ++saves; }
    };
    auto marks = std::make_shared<Marks>();
    auto storage = std::make_shared<Storage>();
    ::ServiceLocator<Events::IDailyChallengeFailureMarks>::SetService(marks);
    ::ServiceLocator<Player::IPlayerDataStorageController>::SetService(storage);
    // The checks from here on are EXPECT, which carries on after a failure; an ASSERT would return
    // early and leave both fakes in the global locator for later tests.
    Start(RunType::Normal);
    theRun->BailOutBeforeCrash();
    EXPECT_EQ(storage->saves, 0);
    Start(RunType::DailyProBoss);
    theRun->BailOutBeforeCrash();
    EXPECT_TRUE(marks->failed[0]);
    EXPECT_FALSE(marks->failed[1]);
    EXPECT_EQ(storage->saves, 1);
    theRun->BailOutBeforeCrash();  // nothing left to clear
    EXPECT_EQ(storage->saves, 1);
    ::ServiceLocator<Events::IDailyChallengeFailureMarks>::SetService(nullptr);
    ::ServiceLocator<Player::IPlayerDataStorageController>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::Run::Testing
