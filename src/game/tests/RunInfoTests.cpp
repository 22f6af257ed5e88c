/*
 * Checks two pieces of run bookkeeping: RunInfo, which follows start, replay and leave events on a
 * bus, and RunEndedAnalytics, which copies the reason a run ended into analytics fields. RunInfo
 * hears events only between Init and Shutdown, so its tests call Init before sending anything. The
 * end reason lives in the analytics context service, which is why separate RunEndedAnalytics
 * objects over one service see the same value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "analytics/context/IAnalyticsContextService.h"
#include "bootstrap/ports/saga/LevelResources.h"
#include "game/level/LevelDefinitions.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runs/RunStateEvents.h"
#include "game/run/RunEndedAnalytics.h"
#include "game/run/RunEvents.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Run {
namespace {

class RunInfoTests : public ::testing::Test {
protected:
    // Must be declared before info: members are initialised in declaration order, and info is
    // built from this pointer.
    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    RunInfo info{bus};

    void Start(const std::string& level) {
        auto start = std::make_shared<StartRunInfo>();
        start->LevelDefinition = std::make_shared<Saga::LevelDefinition>();
        start->LevelDefinition->ID = level;
        bus->Send(RunStartedEventArgs{start});
    }
    void Replay() { bus->Send(GameStates::ReplayLevelEventArgs{}); }
};

TEST_F(RunInfoTests, ReplaysCountUntilAnotherLevelStartsOrTheRunIsLeft) {
    info.Init();
    info.Init();  // a second call registers nothing more
    EXPECT_EQ(info.CurrentRoom(), nullptr);

    Replay();  // the first run after start-up keeps the count
    Start("Level001");
    EXPECT_EQ(info.Replays(), 1);
    Replay();
    Replay();
    // Starting the same level again keeps the count: one replay from before the first start plus
    // two more make 3. Starting Level002 then resets it to 0.
    Start("Level001");
    EXPECT_EQ(info.Replays(), 3);
    EXPECT_EQ(info.LastPlayedLevel()->ID, "Level001");

    Start("Level002");
    EXPECT_EQ(info.Replays(), 0);
    EXPECT_EQ(info.LastPlayedLevel()->ID, "Level002");

    Replay();
    Replay();
    // Leaving clears the count of 2 and also forgets the level, so the replay sent afterwards is
    // not wiped when Level003 starts.
    bus->Send(GameStates::LeaveRunEventArgs{});
    EXPECT_EQ(info.Replays(), 0);
    // After leaving, no identifier is stored: the next start keeps the count.
    Replay();
    Start("Level003");
    EXPECT_EQ(info.Replays(), 1);

    info.Shutdown();
    Replay();
    EXPECT_EQ(info.Replays(), 1);
    // No handlers may stay registered on the bus after Shutdown, including after the doubled Init
    // above.
    EXPECT_EQ(bus->GetDebugInfoCount(), 0u);
}

TEST_F(RunInfoTests, AScreenAndKeyboardDeviceIsNoTouchDevice) {
    info.Init();
    EXPECT_FALSE(info.UsingTouch());  // the headless client runs as the Linux player
}

TEST(RunEndedAnalyticsTests, TheLastRecordedReasonReachesTheLevelEndFieldsOfAnyInstance) {
    auto service = std::make_shared<Analytics::AnalyticsContextService>();
    RunEndedAnalytics builder(service);
    Analytics::AnalyticsFields fields;
    builder.AddRunEndedData(fields);
    // The field is written even when no reason has been recorded; at() would throw if it were
    // missing.
    EXPECT_EQ(fields.at("level_outcome_reason"), "");

    RunEndedAnalytics state(service);
    state.SetQuitFromPauseAsEndReason();
    // The same fields object is reused, so each call must overwrite the earlier reason instead of
    // keeping the first one.
    builder.AddRunEndedData(fields);
    EXPECT_EQ(fields.at("level_outcome_reason"), "QUIT");

    state.SetTimeoutAsEndReason();
    builder.AddRunEndedData(fields);
    EXPECT_EQ(fields.at("level_outcome_reason"), "KICKED_DAY_RESET");

    service->ClearContext<RunEndedAnalyticsContext>();
    builder.AddRunEndedData(fields);
    EXPECT_EQ(fields.at("level_outcome_reason"), "");
}

}  // namespace
}  // namespace Brask::Tezra::Run
