/*
 * Checks the text that names a popup's entry point, which the provider derives anew from the
 * current run on each call. The provider is handed nothing: it finds the run through the RunInfo
 * registered in the service locator, so that must be set before Get and is cleared afterwards. One
 * fake run is changed step by step.
 */
#include <gtest/gtest.h>

#include <memory>

#include "analytics_hub/popups/PopupEntryPointProvider.h"
#include "commons/system/ServiceLocator.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/runs/StartEventRunInfo.h"
#include "game/run/RunInfo.h"

namespace Brask::Tezra::Analytics::Hub {
namespace {

struct PopupEntryPointProviderTests : ::testing::Test {
    std::shared_ptr<Run::RunInfo> info = std::make_shared<Run::RunInfo>(nullptr);
    Run::Testing::FakeRun run;
    PopupEntryPointProvider provider;

    void SetUp() override { ::ServiceLocator<Run::RunInfo>::SetService(info); }
    void TearDown() override { ::ServiceLocator<Run::RunInfo>::SetService(nullptr); }
};

TEST_F(PopupEntryPointProviderTests, TheEntryPointFollowsTheRunBeingPlayed) {
    // No current run has been set at this point.
    EXPECT_EQ(provider.Get(), "TOF");

    info->SetCurrentRun(&run);
    run.Type = Run::RunType::Boss;
    EXPECT_EQ(provider.Get(), "Boss");

    run.Type = Run::RunType::Event;
    auto eventInfo = std::make_shared<GameStates::StartEventRunInfo>();
    eventInfo->EventType = Run::EventRunType::Battle;
    run.Info = eventInfo;
    // The event's own type is appended to the run type.
    EXPECT_EQ(provider.Get(), "Event_Battle");

    run.Info = std::make_shared<Run::StartRunInfo>();
    EXPECT_EQ(provider.Get(), "Event") << "an event run without event start information";
}

}  // namespace
}  // namespace Brask::Tezra::Analytics::Hub
