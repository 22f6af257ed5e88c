/*
 * These tests drive the slow-motion controller by hand, passing each frame's time to
 * HandleSlowmotion and reading the resulting global time scale. The controller reaches that scale
 * through the static TimeManager, which also ranks competing requests. The fixture logs the three
 * slow-motion events in order, so a test can check both the scale and the sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Time.h"
#include "game/objects/time/TimeManager.h"
#include "game/orchestration/events/EventManager.h"
#include "game/run/SlowmotionController.h"

namespace Brask::Tezra::Run {
namespace {

// The time manager's state is static and outlives a test, so it is reset on both sides. The bus
// and the log are declared below the constructor but are initialised before its body runs, so the
// handlers can be registered there.
struct SlowmotionTest : ::testing::Test {
    SlowmotionTest() {
        Game::TimeManager::ResetForTests();
        bus->RegisterHandler<SlowmotionStartedEventArgs>(std::function<void(const SlowmotionStartedEventArgs&)>(
            [this](const SlowmotionStartedEventArgs&) { events.push_back("started"); }));
        bus->RegisterHandler<SlowmotionActivatedEventArgs>(std::function<void(const SlowmotionActivatedEventArgs&)>(
            [this](const SlowmotionActivatedEventArgs&) { events.push_back("activated"); }));
        bus->RegisterHandler<SlowmotionDeactivatedEventArgs>(std::function<void(const SlowmotionDeactivatedEventArgs&)>(
            [this](const SlowmotionDeactivatedEventArgs&) { events.push_back("deactivated"); }));
    }
    ~SlowmotionTest() override { Game::TimeManager::ResetForTests(); }

    std::shared_ptr<GameStates::EventManager> bus = std::make_shared<GameStates::EventManager>();
    std::vector<std::string> events;
};

TEST_F(SlowmotionTest, TheSlowPhaseHoldsTheScaleThenRampsLinearlyBackToOne) {
    SlowmotionController slowmotion(bus);
    slowmotion.StartSlowmotion(3.0f, 0.4f, 0.0f);
    // The timer counts scaled seconds: 3.0 * 0.4 = 1.2.
    EXPECT_FLOAT_EQ(slowmotion.SlowmotionTimer(), 1.2f);
    slowmotion.HandleSlowmotion(0.5f);  // 0.7 left
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.4f);
    slowmotion.HandleSlowmotion(0.1f);  // 0.6 left
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.4f);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "activated"}));
    // The ramp covers the last 0.5 seconds: with 0.25 left the scale is 0.4 + 0.6 * (1 - 0.25 /
    // 0.5) = 0.7, and with 0.1 left it is 0.4 + 0.6 * 0.8 = 0.88.
    slowmotion.HandleSlowmotion(0.35f);  // 0.25 left: halfway up the ramp
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.7f, 1e-5f);
    slowmotion.HandleSlowmotion(0.15f);  // 0.1 left
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.88f, 1e-5f);
    slowmotion.HandleSlowmotion(0.2f);  // out
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(slowmotion.IsActive());
    EXPECT_EQ(Game::TimeManager::GetCurrentTimeScaleState(), Game::TimeScaleState::None);
    EXPECT_EQ(events, (std::vector<std::string>{"started", "activated", "deactivated"}));
}

TEST_F(SlowmotionTest, AShortOneRampsAtOnceADelayWaitsAndAScaleOfZeroStartsNothing) {
    SlowmotionController slowmotion(bus);
    slowmotion.StartSlowmotion(1.0f, 0.5f, 0.0f);  // 0.5 scaled seconds: all ramp
    slowmotion.HandleSlowmotion(0.1f);
    EXPECT_NEAR(Engine::Time::TimeScale(), 0.5f + 0.5f * 0.2f, 1e-5f);
    // The deactivated event marks the start of the ramp and not its end: it is already logged with
    // 0.4 seconds left.
    EXPECT_EQ(events, (std::vector<std::string>{"started", "activated", "deactivated"}));
    slowmotion.StopSlowmotion();

    // Cleared after the stop, so that the log holds only what the zero and negative scales cause.
    events.clear();
    slowmotion.StartSlowmotion(2.0f, 0.0f, 0.0f);
    slowmotion.StartSlowmotion(2.0f, -1.0f, 0.0f);
    slowmotion.HandleSlowmotion(0.1f);
    EXPECT_TRUE(events.empty());
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);

    slowmotion.StartSlowmotion(2.0f, 0.5f, 0.3f);
    slowmotion.HandleSlowmotion(0.2f);
    // The 0.1 second overshoot does not start the slow phase; the scale changes on the next call.
    slowmotion.HandleSlowmotion(0.2f);  // the delay runs out in this frame; nothing yet
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 1.0f);
    slowmotion.HandleSlowmotion(0.1f);
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.5f);
}

TEST_F(SlowmotionTest, AHigherRankedRequestWinsAndSlowMotionReturnsAfterIt) {
    SlowmotionController slowmotion(bus);
    slowmotion.StartSlowmotion(3.0f, 0.4f, 0.0f);
    slowmotion.HandleSlowmotion(0.1f);
    Game::TimeManager::RequestActivateTimeScaleChange(2.5f, Game::TimeScaleState::FastForward);
    slowmotion.HandleSlowmotion(0.1f);  // held back
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 2.5f);
    Game::TimeManager::RequestDeactivateTimeScaleChange(Game::TimeScaleState::FastForward);
    // The scale is back without another HandleSlowmotion call, so the slow request stayed
    // registered while it was outranked. With 1.0 second left, the controller is still in the hold
    // phase.
    EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), 0.4f);
}

}  // namespace
}  // namespace Brask::Tezra::Run
