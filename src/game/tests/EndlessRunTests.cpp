/*
 * Runs both overloads of IsEndlessRun, one given the event kind as a number and one given the
 * start info, through the same table so that their answers must agree. Kinds 1, 2, 5 and 6 give
 * true for an Event run, while run type 0 gives false for the same info.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "game/orchestration/CheckEndlessRun.h"
#include "game/orchestration/runs/StartEventRunInfo.h"

namespace {

namespace Commons = Brask::Tezra::Commons;

TEST(GameCommonsHelpersEndlessRun, OnlyEventRunsOfTheEndlessKinds) {
    using Brask::Tezra::GameStates::EventRunType;
    using Brask::Tezra::GameStates::StartEventRunInfo;
    using Brask::Tezra::Run::RunType;
    const std::vector<std::pair<int32_t, bool>> kinds = {{1, true},  {2, true},  {5, true},  {6, true},   {0, false},
                                                         {3, false}, {4, false}, {7, false}, {19, false}, {-1, false}};
    for (const auto& [kind, endless] : kinds) {
        EXPECT_EQ(Commons::CheckEndlessRun::IsEndlessRun(RunType::Event, kind), endless) << kind;
        StartEventRunInfo info;
        info.EventType = static_cast<EventRunType>(kind);
        EXPECT_EQ(Commons::CheckEndlessRun::IsEndlessRun(RunType::Event, &info), endless) << kind;
        EXPECT_FALSE(Commons::CheckEndlessRun::IsEndlessRun(static_cast<RunType>(0), &info));
    }
    // An Event run without start info is not endless, and the null pointer must not be read.
    EXPECT_FALSE(Commons::CheckEndlessRun::IsEndlessRun(RunType::Event, nullptr));
}

}  // namespace
