/*
 * Plays sequences of time scale requests and checks, after the steps that matter, the engine's
 * scale, the state in force and the number of waiting requests. The manager's state is shared by
 * the whole process, so the fixture resets it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/Time.h"
#include "game/objects/time/TimeManager.h"

namespace Brask::Tezra::Game {
namespace {

using S = TimeScaleState;

struct TimeManagerTest : ::testing::Test {
    void SetUp() override { TimeManager::ResetForTests(); }
    void TearDown() override { TimeManager::ResetForTests(); }

    // The three values are checked together because a wrong step may show in just one of them, for
    // instance a leftover waiting request while the scale is right.
    static void Expect(float scale, S state, size_t waiting) {
        EXPECT_FLOAT_EQ(Engine::Time::TimeScale(), scale);
        EXPECT_EQ(TimeManager::GetCurrentTimeScaleState(), state);
        EXPECT_EQ(TimeManager::DeniedRequests().size(), waiting);
    }
};

TEST_F(TimeManagerTest, FreshStateAndRepeatedRequestsOfOneState) {
    Expect(1.0f, S::None, 0);
    TimeManager::RequestActivateTimeScaleChange(0.3f, S::Slowmotion);
    // The second request replaces the first without queueing it, so a single end is enough to get
    // back to 1.
    TimeManager::RequestActivateTimeScaleChange(0.5f, S::Slowmotion);
    Expect(0.5f, S::Slowmotion, 0);
    TimeManager::RequestDeactivateTimeScaleChange(S::Slowmotion);
    Expect(1.0f, S::None, 0);
    // Ending None while nothing is in force takes the ordinary path of an end and leaves
    // everything as it was.
    TimeManager::RequestDeactivateTimeScaleChange(S::None);
    Expect(1.0f, S::None, 0);
}

TEST_F(TimeManagerTest, PauseOverFastForwardRestoresIt) {
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    TimeManager::RequestActivateTimeScaleChange(0.0f, S::Paused);
    // The one waiting request is the fast-forward that the pause displaced, not one that was
    // refused.
    Expect(0.0f, S::Paused, 1);
    TimeManager::RequestDeactivateTimeScaleChange(S::Paused);
    Expect(2.5f, S::FastForward, 0);
}

TEST_F(TimeManagerTest, TheCardDealSpeedUpRanksAboveFastForwardAndBelowAPause) {
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    TimeManager::RequestActivateTimeScaleChange(2.0f, S::CardDealSpeedUp);
    Expect(2.0f, S::CardDealSpeedUp, 1);
    TimeManager::RequestDeactivateTimeScaleChange(S::CardDealSpeedUp);
    Expect(2.5f, S::FastForward, 0);
    // Brings the manager back to None, so that the second half starts without a waiting request.
    TimeManager::RequestDeactivateTimeScaleChange(S::FastForward);

    TimeManager::RequestActivateTimeScaleChange(0.0f, S::Paused);
    TimeManager::RequestActivateTimeScaleChange(2.0f, S::CardDealSpeedUp);
    Expect(0.0f, S::Paused, 1);
    // This end ranks below the pause and replaces the waiting activation of the same state. Ending
    // the pause then uses it up, and the scale goes to 1 instead of 2.
    TimeManager::RequestDeactivateTimeScaleChange(S::CardDealSpeedUp);
    TimeManager::RequestDeactivateTimeScaleChange(S::Paused);
    Expect(1.0f, S::None, 0);
}

TEST_F(TimeManagerTest, LowerRequestsWaitAndTheLatestPerStateCounts) {
    TimeManager::RequestActivateTimeScaleChange(0.0f, S::Paused);
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    Expect(0.0f, S::Paused, 1);
    TimeManager::RequestDeactivateTimeScaleChange(S::FastForward);
    // The count stays at 1 because the end took the place of the activation.
    Expect(0.0f, S::Paused, 1);
    EXPECT_FALSE(TimeManager::DeniedRequests()[0].Toggle) << "only the deactivation waits";
    TimeManager::RequestDeactivateTimeScaleChange(S::Paused);
    Expect(1.0f, S::None, 0);

    // The same start without the end of the fast-forward: the activation is still waiting and
    // takes over after the pause.
    TimeManager::RequestActivateTimeScaleChange(0.0f, S::Paused);
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    TimeManager::RequestDeactivateTimeScaleChange(S::Paused);
    Expect(2.5f, S::FastForward, 0);
}

// Paused was never requested here, but it ranks above Slowmotion, so ending it ends the slow
// motion, which is not queued for a return.
TEST_F(TimeManagerTest, EndingAHigherStateEndsWhateverIsInForce) {
    TimeManager::RequestActivateTimeScaleChange(0.4f, S::Slowmotion);
    TimeManager::RequestDeactivateTimeScaleChange(S::Paused);
    Expect(1.0f, S::None, 0);
}

TEST_F(TimeManagerTest, SlowMotionWaitsBehindFastForwardWithItsLatestScale) {
    TimeManager::RequestActivateTimeScaleChange(0.2f, S::Slowmotion);
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    // Replaces the displaced 0.2 in the waiting list, so 0.6 is what comes back.
    TimeManager::RequestActivateTimeScaleChange(0.6f, S::Slowmotion);
    Expect(2.5f, S::FastForward, 1);
    TimeManager::RequestDeactivateTimeScaleChange(S::FastForward);
    Expect(0.6f, S::Slowmotion, 0);
}

TEST_F(TimeManagerTest, ARefusedScaleChangesNothing) {
    TimeManager::RequestActivateTimeScaleChange(2.5f, S::FastForward);
    // Paused outranks the state in force, so the request gets as far as the engine, which throws
    // on -1. The scale is set before any bookkeeping, hence no displaced fast-forward is left
    // waiting.
    EXPECT_ANY_THROW(TimeManager::RequestActivateTimeScaleChange(-1.0f, S::Paused));
    Expect(2.5f, S::FastForward, 0);
}

}  // namespace
}  // namespace Brask::Tezra::Game
