/*
 * Runs the extra refill reward rule against a faked configuration and a faked run, and checks only
 * the yes or no answer of IsAdditionalChiliActivated. The first test walks a table in which rows
 * differ by switch, refill threshold, refill count, run type or event type. The second covers an
 * event run that was never given any event info.
 */
#include <gtest/gtest.h>

#include <memory>

#include "bootstrap/testing/FakeConfigurationDataProvider.h"
#include "game/deck/refill/CardsRefillExtraRewardController.h"
#include "game/deck/tests/FakeRun.h"
#include "game/orchestration/runs/StartEventRunInfo.h"

namespace Brask::Tezra::CardRefill {
namespace {

using Brask::Tezra::Commons::Configuration::Testing::FakeConfigurationDataProvider;

TEST(CardsRefillExtraRewardTest, RuleNeedsSwitchRefillsRunTypeAndEventType) {
    struct Case {
        const char* what;
        bool on;
        int32_t failsBefore;
        int32_t times;
        Run::RunType type;
        GameStates::EventRunType eventType;
        bool expected;
    };
    using RT = Run::RunType;
    using ET = GameStates::EventRunType;
    // The Boss and ScoreEvent rows reuse the numbers of the accepted saga row, so only the run or
    // event type can turn them down.
    const Case cases[] = {
        {"defaults: off", false, 1, 5, RT::Normal, ET::Gameplay, false},
        {"saga run after one refill", true, 1, 1, RT::Normal, ET::Gameplay, true},
        {"no refill yet", true, 1, 0, RT::Normal, ET::Gameplay, false},
        {"0 needed: the first offer", true, 0, 0, RT::Daily, ET::Gameplay, true},
        {"boss run", true, 1, 1, RT::Boss, ET::Gameplay, false},
        {"score event", true, 1, 1, RT::Event, ET::ScoreEvent, false},
        {"gameplay event", true, 1, 1, RT::Event, ET::Gameplay, true},
    };
    for (const auto& c : cases) {
        FakeConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration> provider;
        // Set only for rows that are on, so the first row tests the configuration's own default: 5
        // refills against a threshold of 1 would otherwise pass.
        if (c.on) provider.value.UseRedrawReplacementOption = true;
        provider.value.FailsBeforeRedrawReplacement = c.failsBefore;
        CardsRefillExtraRewardController controller(provider);
        Run::Testing::FakeRun run;
        run.Type = c.type;
        auto info = std::make_shared<GameStates::StartEventRunInfo>();
        info->EventType = c.eventType;
        run.Info = info;
        EXPECT_EQ(controller.IsAdditionalChiliActivated(c.times, run), c.expected) << c.what;
    }
}

// run.Info is left unassigned here, so the controller must answer false instead of reading an
// event type.
TEST(CardsRefillExtraRewardTest, EventRunWithoutEventDescriptionGetsNone) {
    FakeConfigurationDataProvider<Cards::CardsRefillExtraRewardConfiguration> provider;
    provider.value.UseRedrawReplacementOption = true;
    CardsRefillExtraRewardController controller(provider);
    Run::Testing::FakeRun run;
    run.Type = Run::RunType::Event;
    EXPECT_FALSE(controller.IsAdditionalChiliActivated(3, run));
}

}  // namespace
}  // namespace Brask::Tezra::CardRefill
