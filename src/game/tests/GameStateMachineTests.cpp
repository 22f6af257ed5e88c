#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/states/FiniteStateMachine.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {
namespace {

using GameState = Code::System::GameState;

class RecordingState final : public State<GameState> {
public:
    RecordingState(GameState key, std::vector<std::string>* calls) : State(key), m_calls(calls) {}
    void Begin(const GameStateChangeEventArgs* eventArgs, GameState previous) override {
        const std::string current = ToString(StateMachine()->CurrentState());
        m_calls->push_back("begin " + ToString(StateKey()) + " from " + ToString(previous) +
                           (eventArgs ? " requested" : "") + " (current " + current + ")");
    }
    void Update(float deltaTime) override { m_calls->push_back("update " + std::to_string(deltaTime)); }
    void End(State<GameState>* next) override {
        const std::string current = ToString(StateMachine()->CurrentState());
        m_calls->push_back("end " + ToString(StateKey()) + " for " + ToString(next->StateKey()) + " (current " +
                           current + ")");
    }

private:
    std::vector<std::string>* m_calls;
};

class GameStateMachineTests : public ::testing::Test {
protected:
    std::vector<std::string> calls;
    GameStateMachine machine{{std::make_shared<State<GameState>>(GameState::Null),
                              std::make_shared<RecordingState>(GameState::StartScreen, &calls),
                              std::make_shared<RecordingState>(GameState::Menu, &calls),
                              std::make_shared<RecordingState>(GameState::Run, &calls)}};
};

TEST_F(GameStateMachineTests, TheFirstMovePassesLaunchAndRecordsNoPreviousState) {
    machine.Update(0.5f);  // nothing current: nothing happens
    EXPECT_FALSE(machine.HasCurrentState());
    EXPECT_THROW(machine.CurrentState(), Runtime::InvalidOperationException);
    EXPECT_EQ(machine.MoveTo(GameState::Menu), GameState::Menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Menu from Launch (current Menu)"}));
    EXPECT_THROW(machine.PreviousState(), Runtime::InvalidOperationException);
}

TEST_F(GameStateMachineTests, AMoveEndsTheCurrentStateWithTheNextThenBeginsTheNextWithTheRequest) {
    machine.MoveTo(GameState::Menu);
    calls.clear();
    GameStateChangeEventArgs request(GameState::Run, nullptr);
    EXPECT_EQ(machine.MoveTo(GameState::Run, &request), GameState::Run);
    EXPECT_EQ(calls, (std::vector<std::string>{"end Menu for Run (current Menu)",
                                               "begin Run from Menu requested (current Run)"}));
    EXPECT_EQ(machine.PreviousState(), GameState::Menu);
    EXPECT_EQ(machine.CurrentStateImpl()->StateKey(), GameState::Run);

    calls.clear();
    machine.Update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.250000"}));
}

TEST_F(GameStateMachineTests, AMoveToTheCurrentStateEndsAndBeginsItAgain) {
    machine.MoveTo(GameState::StartScreen);
    calls.clear();
    machine.MoveTo(GameState::StartScreen);
    EXPECT_EQ(calls, (std::vector<std::string>{"end StartScreen for StartScreen (current StartScreen)",
                                               "begin StartScreen from StartScreen (current StartScreen)"}));
    EXPECT_EQ(machine.PreviousState(), machine.CurrentState());
}

TEST_F(GameStateMachineTests, AKeyWithoutAStateRaisesAndChangesNothing) {
    machine.MoveTo(GameState::StartScreen);
    machine.MoveTo(GameState::Menu);
    calls.clear();
    try {
        machine.MoveTo(GameState::Arena);
        FAIL();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Target state did not exist. Please add the State<T> for key: 'Arena'.");
    }
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine.CurrentState(), GameState::Menu);
    EXPECT_EQ(machine.PreviousState(), GameState::StartScreen);
}

TEST_F(GameStateMachineTests, AStateBelongsToOneMachineAndAKeyToOneState) {
    auto shared = std::make_shared<State<GameState>>(GameState::Null);
    GameStateMachine first({shared});
    try {
        GameStateMachine second({shared});
        FAIL();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "The State can only be added to the State Machine that was used to create it. ");
    }
    EXPECT_THROW(GameStateMachine({std::make_shared<State<GameState>>(GameState::Null),
                                   std::make_shared<State<GameState>>(GameState::Null)}),
                 Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
