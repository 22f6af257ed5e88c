/*
 * Sends slingshot, ability, room, redraw and run events over a bus and compares the recorder's
 * whole text with the expected one. The fixture owns the bus, a clock that moves only when a test
 * changes it, and a recorder that is hooked to the bus in SetUp, so each test begins with an empty
 * recording. Its small helpers wrap single sends, and the text grows in the order of those sends.
 * The loaded event clears the recording, so a test can start a second run on the same recorder.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "game/birds/ShootableEvents.h"
#include "game/deck/dealers/RedrawCardsEventArgs.h"
#include "game/level/SlingshotEvents.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/events/GameEvents.h"
#include "game/orchestration/utilities/ComponentLoadedEventArgs.h"
#include "game/run/IRun.h"
#include "game/run/RunActionRecorder.h"
#include "game/tests/FakeRoom.h"

namespace {

using Brask::Tezra::CrashUtil::RunActionRecorder;
namespace Run = Brask::Tezra::Run;
namespace RunActionRecorderTestsGameStates = Brask::Tezra::GameStates;
using RunActionRecorderTestsGameStates::GameRoomEventType;
using RunActionRecorderTestsGameStates::RunFinishedEventType;

// Only builds the event; the test sends it. The cards keep the order of ids, which matters because
// the recording follows it.
Brask::Tezra::Cardgame::RedrawCardsEventArgs Redraw(std::initializer_list<const char*> ids, bool fromDestructometer) {
    Brask::Tezra::Cardgame::RedrawCardsEventArgs args;
    args.FromDestructometer = fromDestructometer;
    const Brask::Tezra::Flock::CardsConfiguration configuration;
    for (const char* id : ids) {
        auto cardTemplate = std::make_shared<Brask::Tezra::Cards::CardTemplate>();
        cardTemplate->Identifier = id;
        args.RedrawnCards.push_back(std::make_shared<Brask::Tezra::Cards::Card>(cardTemplate, 1, 0, &configuration));
    }
    return args;
}

struct RunActionRecorderFixture : ::testing::Test {
    double now = 100.0;
    Brask::Tezra::GameStates::EventManager bus;
    // The lambda reads now at each call, so adding to now between two sends is how a test makes
    // time pass for the recorder.
    RunActionRecorder recorder{[this] { return now; }};

    void SetUp() override { recorder.Initialize(bus); }

    void Fire(const std::string& card, Engine::Vector2 velocity, float pull) {
        bus.Send(Run::FireSlingshotEventArgs{Run::CardTemplate{card}, velocity, pull});
    }
    void Ability() { bus.Send(Run::ShootableAbilityTriggeredEventArgs{}); }
    void Room(GameRoomEventType type, int32_t index) {
        Run::Testing::FakeRoom room(index);
        bus.Send(RunActionRecorderTestsGameStates::GameRoomEventArgs{type, &room, nullptr});
    }
    void Finish(RunFinishedEventType type) { bus.Send(RunActionRecorderTestsGameStates::RunFinishedEventArgs{type}); }
    void Loaded() { bus.Send(RunActionRecorderTestsGameStates::ComponentLoadedEventArgs<Run::Run>{}); }
};

TEST_F(RunActionRecorderFixture, RecordsAWholeRunInCompactCharacters) {
    Loaded();
    Room(GameRoomEventType::RoomActivated, 0);
    Fire("DarEzid", {5.0f, 0.0f}, 1.0f);
    now += 2.5;
    Ability();
    Finish(RunFinishedEventType::RunCompleted);

    EXPECT_EQ(recorder.GetRecordingData(), "BACBf//PD");
}

// The ability at 12 seconds uses up the one slot that the shot opened, so the next one, a second
// later, adds nothing. The made-up card name does not keep the shot from being recorded.
TEST_F(RunActionRecorderFixture, OnlyTheFirstAbilityUseAfterAShotIsKeptAndLongWaitsSaturate) {
    Fire("NotACard", {0.0f, 1.0f}, 0.0f);  // straight up: angle 1
    now += 12.0;
    Ability();
    now += 1.0;
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "C///A/");
}

TEST_F(RunActionRecorderFixture, AbilityWithoutShotWritesNothing) {
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "");
}

TEST_F(RunActionRecorderFixture, RoomsCardsOutcomeAndReset) {
    Room(GameRoomEventType::RoomFundamentalsLoaded, 3);
    Room(GameRoomEventType::RoomActivated, 65);  // low six bits: 1
    bus.Send(Redraw({"Chili", "BrandedDuck"}, true));
    bus.Send(Redraw({"Blizzard"}, false));
    Finish(RunFinishedEventType::RunFailed);
    EXPECT_EQ(recorder.GetRecordingData(), "BBGLGNHIE");

    Loaded();
    EXPECT_EQ(recorder.GetRecordingData(), "");
    // Every end but a failure counts as completed.
    Finish(RunFinishedEventType::CleanUpRun);
    EXPECT_EQ(recorder.GetRecordingData(), "D");
}

// The shot opens a slot for an ability, and the load arrives before it is used. If the load
// cleared only the text, the ability would be written into a new recording with no shot in front
// of it.
TEST_F(RunActionRecorderFixture, ResetForgetsThePendingAbilitySlot) {
    Fire("DarEzid", {1.0f, 0.0f}, 0.5f);
    Loaded();
    Ability();
    EXPECT_EQ(recorder.GetRecordingData(), "");
}

}  // namespace
