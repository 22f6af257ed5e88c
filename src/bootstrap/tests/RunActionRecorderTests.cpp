/*
 * Drives a RunActionRecorder through an event bus and checks the text it builds from a run's
 * events. Each test compares the whole string, so both the character codes and their order are
 * fixed here. Waits between a shot and an ability come from a clock that the tests move by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "bootstrap/diagnostics/RunActionRecorder.h"
#include "bootstrap/ports/gamestates/EventManager.h"
#include "bootstrap/ports/run/RunEvents.h"

namespace {

using Brask::Tezra::CrashUtil::RunActionRecorder;
namespace Run = Brask::Tezra::Run;

struct RunActionRecorderFixture : ::testing::Test {
    double now = 100.0;
    Brask::Tezra::GameStates::EventManager bus;
    // Reads `now` at each call, so changing the field moves the recorder's clock. `now` and `bus`
    // are declared first and are therefore destroyed after the recorder.
    RunActionRecorder recorder{[this] { return now; }};

    void SetUp() override { recorder.Initialize(bus); }

    void Fire(const std::string& card, Engine::Vector2 velocity, float pull) {
        bus.Send(Run::FireSlingshotEventArgs{Run::CardTemplate{card}, velocity, pull});
    }
    void Ability() { bus.Send(Run::ShootableAbilityTriggeredEventArgs{}); }
};

TEST_F(RunActionRecorderFixture, RecordsAWholeRunInCompactCharacters) {
    bus.Send(Run::ComponentLoadedEventArgs<Run::Run>{});
    bus.Send(Run::GameRoomEventArgs{Run::GameRoomEventType::RoomActivated, 0});
    Fire("DarEzid", {5.0f, 0.0f}, 1.0f);
    now += 2.5;
    Ability();
    bus.Send(Run::RunFinishedEventArgs{Run::RunFinishedType::RunCompleted});

    // BA is room 0, CBf//P the shot with its 2.5 s wait as the last character, and D the finished
    // run.
    EXPECT_EQ(recorder.GetRecordingData(), "BACBf//PD");
}

TEST_F(RunActionRecorderFixture, OnlyTheFirstAbilityUseAfterAShotIsKeptAndLongWaitsSaturate) {
    Fire("NotACard", {0.0f, 1.0f}, 0.0f);  // straight up: angle 1
    now += 12.0;
    Ability();
    now += 1.0;
    // Adds nothing: the 12 s wait has already taken the shot's one slot, capped at `/`.
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "C///A/");
}

TEST_F(RunActionRecorderFixture, AbilityWithoutShotWritesNothing) {
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "");
}

TEST_F(RunActionRecorderFixture, RoomsCardsOutcomeAndReset) {
    bus.Send(Run::GameRoomEventArgs{Run::GameRoomEventType::RoomDeactivated, 3});
    bus.Send(Run::GameRoomEventArgs{Run::GameRoomEventType::RoomActivated, 65});  // low six bits: 1
    bus.Send(Run::RedrawCardsEventArgs{{{"Chili"}, {"BrandedDuck"}}, true});
    bus.Send(Run::RedrawCardsEventArgs{{{"Blizzard"}}, false});
    bus.Send(Run::RunFinishedEventArgs{Run::RunFinishedType::RunFailed});
    // The deactivated room leaves no trace. BB is room 65, GL and GN the cards redrawn with true,
    // HI the one with false, E the failure.
    EXPECT_EQ(recorder.GetRecordingData(), "BBGLGNHIE");

    bus.Send(Run::ComponentLoadedEventArgs<Run::Run>{});
    EXPECT_EQ(recorder.GetRecordingData(), "");
    bus.Send(Run::RunFinishedEventArgs{Run::RunFinishedType::RunQuit});
    // Quitting writes the same D as completing.
    EXPECT_EQ(recorder.GetRecordingData(), "D");
}

TEST_F(RunActionRecorderFixture, ResetForgetsThePendingAbilitySlot) {
    Fire("DarEzid", {1.0f, 0.0f}, 0.5f);
    bus.Send(Run::ComponentLoadedEventArgs<Run::Run>{});
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "");
}

}  // namespace
