/*
 * Takes FtueRunState through the first run and out to the menu, with fakes that log their calls.
 * The fixture gives the state a start-up task that the test finishes itself, which makes it
 * possible to see what the leave does before, after and on failure of that start-up. Raising the
 * run's end starts the finish, the victory screen's button or its absence leads to the leave, and
 * the last state request shows where the player ends up. Two further tests check the list of
 * required bundles and the cutscene manager on their own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/tests/RunStateTestSupport.h"
#include "testing/ExpectLoggedErrors.h"

namespace Brask::Tezra::GameStates {
namespace {

using namespace Testing;

// Its start-up tasks are finished as soon as they are returned, so the only thing that can hold up
// a leave is the pending task of the fixture.
struct FakeFtueServices final : IFtueRunServices {
    Log* log;
    bool scores = false;
    void SetActiveBossBrakkel() override { log->push_back("boss Brakkel"); }
    void TrackLevel0NextButtonClicked() override { log->push_back("funnel 11"); }
    bool HasLevelScores() override { return scores; }
    // Differs from level 0, so the menu's LevelNumber tells whether the state asked for the
    // player's level or stayed with the first one.
    int32_t LevelPlayerIsAt() override { return 4; }
    void SetLastPlayedLevelID(const std::string& id) override { log->push_back("last played " + id); }
    void SaveToLocalStorage() override { log->push_back("saved"); }
    Runtime::Task<void> InitializeEventController() override { return Runtime::CompletedTask(); }
    Runtime::Task<void> InitializeFrameAssets() override {
        log->push_back("frame assets");
        return Runtime::CompletedTask();
    }
    void DestroyDownloadProgressPopup() override {}
    bool HasLoadedTutorialAudio() override { return false; }
    void KillAudioManager() override { log->push_back("audio killed"); }
    Runtime::Task<void> InstallAudioManager() override {
        log->push_back("audio installed");
        return Runtime::CompletedTask();
    }
};

// The state takes the pending task through its info in Enter. A test may settle it before or after
// that, and until then the leave must wait.
class FtueRunStateTests : public RunStateFixture {
protected:
    FtueRunStateTests() {
        ftue->log = &log;
        state = std::make_unique<FtueRunState>(bus, services, ftue, nullptr);
    }
    void Enter() {
        auto info = MakeInfo(2);
        state->Initialize(std::make_shared<FtueRunStateInfo>(info->StartRunInfo, pending.Task()), false);
        Step(40);
    }
    // Null both when nothing was requested and when the last request is not for the menu, so tests
    // assert on it before reading fields. The pointer is borrowed from the request.
    const MenuStateInfo* LastMenu() const {
        return requests.empty() ? nullptr : dynamic_cast<const MenuStateInfo*>(requests.back().StateInfo().get());
    }

    std::shared_ptr<FakeFtueServices> ftue = std::make_shared<FakeFtueServices>();
    Runtime::TaskCompletionSource<bool> pending;
    std::unique_ptr<FtueRunState> state;
};

TEST_F(FtueRunStateTests, TheFirstRunNeverPausesAndAWouldBeFailureAddsAFreeCard) {
    Enter();
    EXPECT_TRUE(Logged("boss Brakkel"));
    EXPECT_FALSE(run->allowedToPause);
    EXPECT_FALSE(screens->hud->pauseButton);
    // The back button is tried as well as the flags above, since it could open the pause screen
    // without the HUD button.
    bus->Send(AndroidBackButtonPressedEventArgs{});
    EXPECT_TRUE(screens->pauses.empty());
    // The failure is turned into one free card: the redraw is logged, the free-birds counter goes
    // to 1 and no finish event is sent.
    run->end.Raise(RunFinishedEventType::RunFailed);
    EXPECT_TRUE(Logged("redraw 1 at 0.00"));
    EXPECT_EQ(run->progress->TimesExtraBirdsWasReceivedForFree, 1);
    EXPECT_TRUE(finished.empty());
}

TEST_F(FtueRunStateTests, AFreshPlayerLeavesWithTheBossMoveOnceStartUpHasFinished) {
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_EQ(finished[0].StarsGained, 3);
    Step(5);
    ASSERT_TRUE(screens->completed);
    EXPECT_TRUE(screens->completed->context.IsSplashFTUE);
    EXPECT_EQ(screens->completed->context.OldStarCount, 3);
    EXPECT_TRUE(Logged("back-to-map hidden"));
    // Begins the leave. Level zero is marked as completed straight away, but the frame assets and
    // the menu request wait for start-up.
    screens->completed->NextLevel.Invoke();
    Step(20);
    EXPECT_TRUE(Logged("last played level-7"));
    EXPECT_TRUE(director->HasCompletedLevelZero());
    EXPECT_FALSE(Logged("frame assets")) << "waits for the pending start-up";
    EXPECT_TRUE(requests.empty());

    // Releases the waiting leave, which loads the frame assets, installs the audio and then
    // requests the menu.
    pending.SetResult(true);
    Step(10);
    EXPECT_LT(Position("frame assets"), Position("audio installed"));
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::MoveBossThenMovePlayerToNextPoint);
    EXPECT_EQ(LastMenu()->LevelNumber, 0);
    EXPECT_TRUE(LastMenu()->SkipCloudSync);
}

TEST_F(FtueRunStateTests, APlayerWhoHadCompletedLevelZeroReturnsToTheLevelTheyAreAt) {
    // Set before Enter so the state treats this as a repeat. The leave then has no boss move to
    // show and asks for the player's own level, 4.
    director->SetHasCompletedLevelZero(true);
    services->TweakData.DisableLevelZeroVictoryScreen = true;
    // Start-up is already finished here, so the leave runs through without a later signal.
    pending.SetResult(true);
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    Step(20);
    EXPECT_FALSE(screens->completed);
    EXPECT_FALSE(Logged("saved")) << "level zero is not marked again";
    ASSERT_NE(LastMenu(), nullptr);
    EXPECT_EQ(LastMenu()->EntryAction, ChapterScreenEntryAction::None);
    EXPECT_EQ(LastMenu()->LevelNumber, 4);
}

TEST_F(FtueRunStateTests, AFailedStartUpIsLoggedAndTheLeaveGoesOn) {
    ::TestSupport::ExpectLoggedErrors expected;  // the test causes the errors it checks
    Enter();
    run->end.Raise(RunFinishedEventType::RunCompleted);
    Step(5);
    screens->completed->NextLevel.Invoke();
    // The leave has been started by the button when start-up fails. The error must be logged and
    // the menu still requested, or the player would be stuck after the run.
    pending.SetException(std::make_exception_ptr(Runtime::InvalidOperationException("late start-up failed")));
    Step(20);
    EXPECT_TRUE(FrameTest::log.Contains(Engine::LogType::Error, "late start-up failed"));
    ASSERT_NE(LastMenu(), nullptr);
}

TEST(FtueRunStateAssetsTests, TheRequiredBundlesStartWithTheAudioAndSkipTheFirstPropTheme) {
    const auto bundles = FtueRunState::GetListOfRequiredAssetsToDownload();
    // Checked with ASSERT because the next lines index the first two entries.
    ASSERT_GE(bundles.size(), 2u);
    EXPECT_NE(bundles[0].find("AudioManagerDefaultBundle"), std::string::npos);
    EXPECT_NE(bundles[1].find("AudioManagerComponentsBundle"), std::string::npos);
    // Two audio bundles plus one for each prop theme except the first: an enum of five themes
    // would give 2 + 5 - 1 = 6.
    EXPECT_EQ(bundles.size(), 2u + Runtime::EnumValues<Level::PropTheme>().size() - 1);
    for (const auto& bundle : bundles) EXPECT_EQ(bundle.find("Vanilla"), std::string::npos) << bundle;
}

// Has one cutscene to play, and starting it uses it up. Being a Behaviour lets it sit on the same
// object as the manager under test.
struct FakeCutscenes final : Engine::Behaviour, Run::ICutsceneManager {
    int remaining = 1;
    int starts = 0;
    bool HasCutscenes() const override { return remaining > 0; }
    void StartCutscenes() override {
        ++starts;
        --remaining;
    }
};

TEST_F(FtueRunStateTests, TheCutsceneManagerIgnoresAFireOnceItsListIsEmpty) {
    ::ServiceLocator<EventManager>::SetService(bus);
    int ended = 0;
    bus->RegisterHandler<FTUECutscenesEndedEventArgs>([&ended](const FTUECutscenesEndedEventArgs&) { ++ended; });
    auto* object = Engine::GameObject::Create("Cutscenes");
    auto* cutscenes = object->AddComponent<FakeCutscenes>();
    object->AddComponent<FTUECutsceneManager>();
    // The first shot starts the cutscene, the stop event then finds the list empty and ends the
    // sequence, and the second shot must change nothing. Both counts therefore stay at 1.
    bus->Send(Run::FireSlingshotEventArgs{});
    bus->Send(Run::CutsceneStoppedEventArgs(nullptr));
    bus->Send(Run::FireSlingshotEventArgs{});
    EXPECT_EQ(cutscenes->starts, 1);
    EXPECT_EQ(ended, 1);
    // Destroyed at once, so the shot that follows would reach a dead object if the manager had
    // left its handler on the bus.
    Engine::Object::DestroyImmediate(object);
    bus->Send(Run::FireSlingshotEventArgs{});
    ::ServiceLocator<EventManager>::SetService(nullptr);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
