/*
 * Runs the internet check against a fake server clock and an engine loop that the tests step by
 * hand. The fixture gives the checker callbacks that read its own fields, so a test changes the
 * scene, the game state, the cache time or the current time by writing a field. The fake clock
 * either answers a sync at once or holds it until the test answers, and the loop has to be stepped
 * for waiting tasks and routines to move on. Several tests watch the input counter, which must
 * rise while a check runs and be back at zero however the check ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "bootstrap/commons/async/RoutineHelper.h"
#include "bootstrap/commons/time/IServerTime.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "bootstrap/testing/FakeServerTime.h"
#include "engine/EngineLoop.h"
#include "engine/Time.h"
#include "platform/connectivity/InternetChecker.h"
#include "runtime/tasks/Task.h"
#include "server/client/status/ConnectionChecker.h"
#include "server/ports/ui/UserInputSwitch.h"

namespace {

namespace T = Brask::Tezra;
using Code::System::GameState;

// Counts the open requests to disable input: 0 means that input is on, and a value left above 0
// shows a request that was not given back.
class Input final : public T::UI::IUserInputSwitch {
public:
    int off = 0;
    // The count falls in Dispose, not on destruction, so code that merely dropped this object
    // would leave `off` raised. It refers to the counter inside Input, which must therefore
    // outlive it.
    class Context final : public Runtime::IDisposable {
    public:
        explicit Context(int& off) : m_off(off) {}
        void Dispose() override { --m_off; }

    private:
        int& m_off;
    };
    std::unique_ptr<Runtime::IDisposable> DisableUserInput() override {
        ++off;
        return std::make_unique<Context>(off);
    }
};

class Machine final : public T::GameStates::IGameStateMachine {
public:
    GameState state = GameState::Menu;
    GameState MoveTo(GameState key, const GameStateChangeEventArgs*) override { return state = key; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return state; }
};

struct InternetCheckerTest : ::testing::Test {
    Engine::EngineLoop loop;
    std::shared_ptr<T::Commons::ServerTime::Testing::FakeServerTime> clock =
        std::make_shared<T::Commons::ServerTime::Testing::FakeServerTime>(Runtime::DateTime());
    std::shared_ptr<Input> input = std::make_shared<Input>();
    std::shared_ptr<Machine> machine = std::make_shared<Machine>();
    std::string scene = "Game";
    int32_t cacheTime = 0;
    Runtime::DateTime now{2026, 3, 1, 12, 0, 0, Runtime::DateTimeKind::Utc};
    // Declared last, so it is built after the members its callbacks use and destroyed before them.
    // The callbacks capture the fixture and read the fields when called, so a later change to
    // `now` or `scene` takes effect.
    T::Platform::InternetChecker checker{
        T::Platform::InternetCheckerServices{std::make_shared<T::Online::ConnectionChecker>([this] {
                                                 return T::Online::ConnectionCheckServices{clock, input, nullptr};
                                             }),
                                             [this] { return cacheTime; },
                                             [this] { return now; },
                                             [this] { return scene; },
                                             [this] { return machine; },
                                             {},
                                             {}}};

    InternetCheckerTest() {
        // By default a sync is neither done nor answered; tests that want an immediate answer
        // switch `holdSyncs` off.
        clock->synced = false;
        clock->holdSyncs = true;
    }
    // The time scale is global and one test sets it to 0. Restoring it here also covers a test
    // that returns early on a failed assertion.
    ~InternetCheckerTest() override { Engine::Time::SetTimeScale(1.0f); }
};

TEST_F(InternetCheckerTest, ALimitOfZeroAnswersInTheFirstFrameWithWhatTheSyncAnsweredSynchronously) {
    for (const std::optional<bool> atOnce :
         {std::optional<bool>{}, std::optional<bool>{false}, std::optional<bool>{true}}) {
        // An empty optional holds the sync, so the zero limit runs out with no answer and the
        // result is false, the same as for an answered false.
        clock->holdSyncs = !atOnce.has_value();
        clock->synced = atOnce.value_or(false);
        loop.Step(0.1);
        auto task = checker.IsConnectedAsync(0.0f);
        loop.Step(0.1);
        ASSERT_TRUE(task.IsCompleted());
        EXPECT_EQ(task.Result(), atOnce.value_or(false));
        EXPECT_EQ(input->off, 0);
    }
}

TEST_F(InternetCheckerTest, ALimitRunsOnUnscaledTimeAndALateAnswerIsIgnored) {
    // Scaled time stands still at scale 0, so a limit measured in it would never run out.
    Engine::Time::SetTimeScale(0.0f);
    auto task = checker.IsConnectedAsync(2.0f);
    EXPECT_EQ(input->off, 1) << "input is off while checking";
    // 15 frames of 0.1 s make 1.5 s, short of the 2 s limit; the next ten bring it to 2.5 s. The
    // half second on either side keeps rounding from deciding the result.
    loop.RunFrames(15, 0.1);
    EXPECT_FALSE(task.IsCompleted()) << "before 2 s";
    loop.RunFrames(10, 0.1);
    ASSERT_TRUE(task.IsCompleted());
    EXPECT_FALSE(task.Result());
    EXPECT_EQ(input->off, 0);
    // Reaching the limit ends the waiting but not the sync, which is still open and can be
    // answered late.
    ASSERT_EQ(clock->pending.size(), 1u);
    clock->Answer(true);  // after the limit: nothing more happens
    EXPECT_FALSE(task.Result());

    // A sync that answers in the frame of the request is true without the limit being waited out.
    clock->holdSyncs = false;
    clock->synced = true;
    auto quick = checker.IsConnectedAsync(30.0f);
    loop.Step(0.1);
    ASSERT_TRUE(quick.IsCompleted());
    EXPECT_TRUE(quick.Result());
}

TEST_F(InternetCheckerTest, TheAnswerComesWhileInputIsStillOffAndInputComesBackRightAfter) {
    for (const bool atOnce : {false, true}) {
        clock->holdSyncs = false;
        clock->synced = atOnce;
        // No real count is -1, so a callback that never ran fails the check below as well.
        int offWhenAnswered = -1;
        Engine::Coroutine handle = RoutineHelper::RunRoutine(
            checker.IsInternetReachableRoutine(0.0f, [&](bool) { offWhenAnswered = input->off; }));
        loop.Step(0.1);
        EXPECT_EQ(offWhenAnswered, 1) << "answered " << atOnce;
        EXPECT_EQ(input->off, 0);
        RoutineHelper::StopRoutine(handle);
    }
}

TEST_F(InternetCheckerTest, InputComesBackWhenTheRoutineIsStoppedMidway) {
    bool called = false;
    Engine::Coroutine handle =
        RoutineHelper::RunRoutine(checker.IsInternetReachableRoutine(10.0f, [&called](bool) { called = true; }));
    loop.RunFrames(3, 0.1);
    EXPECT_EQ(input->off, 1);
    // Only 0.3 s of the 10 s limit have passed, so there is no answer yet: input must come back
    // without the callback being called.
    RoutineHelper::StopRoutine(handle);
    loop.Step(0.1);
    EXPECT_EQ(input->off, 0);
    EXPECT_FALSE(called);
}

// Two signs tell the paths apart: a check that ran is complete at once and moves the remembered
// time to `now`, while a cached answer takes one frame and leaves that time alone.
TEST_F(InternetCheckerTest, TheCachedCheckSkipsTheCheckWithinTheCacheTimeOfASuccess) {
    // Cache time 0: every call runs the (in this edition always reachable) retry-prompt check.
    auto first = checker.IsInternetReachableCachedAsync();
    ASSERT_TRUE(first.IsCompleted());
    EXPECT_TRUE(first.Result());
    EXPECT_EQ(checker.LastSuccessfulCheck(), now) << "a success is remembered";

    cacheTime = 60;
    now = now + Runtime::TimeSpan::FromSeconds(59);
    auto cached = checker.IsInternetReachableCachedAsync();
    EXPECT_FALSE(cached.IsCompleted()) << "waits one frame";
    loop.Step(0.1);
    ASSERT_TRUE(cached.IsCompleted());
    EXPECT_TRUE(cached.Result());
    EXPECT_EQ(checker.LastSuccessfulCheck(), now - Runtime::TimeSpan::FromSeconds(59)) << "no new check ran";

    // Now 61 s after the first success, past the 60 s limit. The cached answer did not renew the
    // remembered time; had it done so, only 2 s would have passed.
    now = now + Runtime::TimeSpan::FromSeconds(2);
    auto again = checker.IsInternetReachableCachedAsync();
    ASSERT_TRUE(again.IsCompleted()) << "past the cache time the check runs";
    EXPECT_EQ(checker.LastSuccessfulCheck(), now);
}

TEST_F(InternetCheckerTest, ThePopupIsNeverShownInTheBootAndMainScenesNorInTheDisabledStates) {
    struct Case {
        std::string scene;
        GameState state;
        bool shown;
    };
    // Menu is hidden in Boot and Main but shown in Game, so there the scene alone decides. The
    // other cases stay in Game and vary the state.
    for (const Case& c : {Case{"Boot", GameState::Menu, false}, Case{"Main", GameState::Menu, false},
                          Case{"Game", GameState::ArenaLobby, false}, Case{"Game", GameState::Arena, false},
                          Case{"Game", GameState::FirstTimeFTUE, false}, Case{"Game", GameState::Menu, true},
                          Case{"Game", GameState::Run, true}}) {
        scene = c.scene;
        machine->state = c.state;
        EXPECT_EQ(checker.ShouldShowPopup(), c.shown) << c.scene << " " << static_cast<int>(c.state);
    }
}

TEST_F(InternetCheckerTest, TheRetryPromptShowsItsBackButtonOnlyWhenClosableInOfflineMode) {
    struct Case {
        bool canClose;
        bool offline;
        bool hidden;
    };
    for (const Case& c :
         {Case{false, false, true}, Case{false, true, true}, Case{true, false, true}, Case{true, true, false}}) {
        // Fresh in each round, so a context from the previous case cannot pass for this one.
        std::shared_ptr<T::UI::GUIOfflinePopup::InitContext> shown;
        T::Platform::InternetCheckerServices services;
        services.IsOfflineMode = [&c] { return c.offline; };
        services.ShowOfflinePopup = [&shown](std::shared_ptr<T::UI::GUIOfflinePopup::InitContext> context) {
            shown = std::move(context);
            // This null comes back from CreateRetryPrompt below; the test needs only the context
            // that was passed in.
            return nullptr;
        };
        T::Platform::InternetChecker prompting(std::move(services));
        EXPECT_EQ(prompting.CreateRetryPrompt(c.canClose), nullptr);
        ASSERT_TRUE(shown) << "the popup is shown";
        EXPECT_EQ(shown->HideBackButton, c.hidden) << c.canClose << " " << c.offline;
    }
}

}  // namespace
