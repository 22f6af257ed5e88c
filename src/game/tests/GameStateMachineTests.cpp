/*
 * Checks the calls a state machine makes on its states, and their order, by having recording
 * states append a line of text to one shared vector that the tests compare as a whole. The fixture
 * supplies a machine with four keys, and the tests drive it through MoveTo and Update. After any
 * setup moves they clear the vector, so a comparison covers just the step under test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/orchestration/states/FiniteStateMachine.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::GameStates {
namespace {

using GameStateMachineTestsGameState = Code::System::GameState;

// Writes the machine's current key into the begin and end lines, which shows when the switch takes
// place: End still sees the old key, Begin already sees the new one.
class GameStateMachineTestsRecordingState final : public State<GameStateMachineTestsGameState> {
public:
    GameStateMachineTestsRecordingState(GameStateMachineTestsGameState key, std::vector<std::string>* calls)
        : State(key), m_calls(calls) {}
    void Begin(const GameStateChangeEventArgs* eventArgs, GameStateMachineTestsGameState previous) override {
        const std::string current = ToString(StateMachine()->CurrentState());
        m_calls->push_back("begin " + ToString(StateKey()) + " from " + ToString(previous) +
                           (eventArgs ? " requested" : "") + " (current " + current + ")");
    }
    void Update(float deltaTime) override { m_calls->push_back("update " + std::to_string(deltaTime)); }
    void End(State<GameStateMachineTestsGameState>* next) override {
        const std::string current = ToString(StateMachine()->CurrentState());
        m_calls->push_back("end " + ToString(StateKey()) + " for " + ToString(next->StateKey()) + " (current " +
                           current + ")");
    }

private:
    // Not owned. It points at the fixture's vector, which has to outlive the state.
    std::vector<std::string>* m_calls;
};

class GameStateMachineTests : public ::testing::Test {
protected:
    // Declared before the machine, so it is destroyed after the states that hold its address.
    std::vector<std::string> calls;
    // Arena has no state here, and the test for a missing key depends on that.
    GameStateMachine machine{
        {std::make_shared<State<GameStateMachineTestsGameState>>(GameStateMachineTestsGameState::Null),
         std::make_shared<GameStateMachineTestsRecordingState>(GameStateMachineTestsGameState::StartScreen, &calls),
         std::make_shared<GameStateMachineTestsRecordingState>(GameStateMachineTestsGameState::Menu, &calls),
         std::make_shared<GameStateMachineTestsRecordingState>(GameStateMachineTestsGameState::Run, &calls)}};
};

TEST_F(GameStateMachineTests, TheFirstMovePassesLaunchAndRecordsNoPreviousState) {
    machine.Update(0.5f);  // nothing current: nothing happens
    EXPECT_FALSE(machine.HasCurrentState());
    EXPECT_THROW(machine.CurrentState(), Runtime::InvalidOperationException);
    EXPECT_EQ(machine.MoveTo(GameStateMachineTestsGameState::Menu), GameStateMachineTestsGameState::Menu);
    // Launch is passed as the previous key although the machine holds no such state. It is only a
    // placeholder for Begin: PreviousState still throws after this first move.
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Menu from Launch (current Menu)"}));
    EXPECT_THROW(machine.PreviousState(), Runtime::InvalidOperationException);
}

TEST_F(GameStateMachineTests, AMoveEndsTheCurrentStateWithTheNextThenBeginsTheNextWithTheRequest) {
    machine.MoveTo(GameStateMachineTestsGameState::Menu);
    calls.clear();
    // The recorder prints "requested" for a non-null args pointer, so the null state info inside
    // the request makes no difference.
    GameStateChangeEventArgs request(GameStateMachineTestsGameState::Run, nullptr);
    EXPECT_EQ(machine.MoveTo(GameStateMachineTestsGameState::Run, &request), GameStateMachineTestsGameState::Run);
    EXPECT_EQ(calls, (std::vector<std::string>{"end Menu for Run (current Menu)",
                                               "begin Run from Menu requested (current Run)"}));
    EXPECT_EQ(machine.PreviousState(), GameStateMachineTestsGameState::Menu);
    EXPECT_EQ(machine.CurrentStateImpl()->StateKey(), GameStateMachineTestsGameState::Run);

    calls.clear();
    machine.Update(0.25f);
    // std::to_string prints six decimals, so 0.25f becomes "0.250000".
    EXPECT_EQ(calls, (std::vector<std::string>{"update 0.250000"}));
}

TEST_F(GameStateMachineTests, AMoveToTheCurrentStateEndsAndBeginsItAgain) {
    machine.MoveTo(GameStateMachineTestsGameState::StartScreen);
    calls.clear();
    machine.MoveTo(GameStateMachineTestsGameState::StartScreen);
    // A move to the same key is not skipped: the state receives itself as the next state in End,
    // then begins with its own key as the previous one.
    EXPECT_EQ(calls, (std::vector<std::string>{"end StartScreen for StartScreen (current StartScreen)",
                                               "begin StartScreen from StartScreen (current StartScreen)"}));
    EXPECT_EQ(machine.PreviousState(), machine.CurrentState());
}

TEST_F(GameStateMachineTests, AKeyWithoutAStateRaisesAndChangesNothing) {
    machine.MoveTo(GameStateMachineTestsGameState::StartScreen);
    machine.MoveTo(GameStateMachineTestsGameState::Menu);
    calls.clear();
    try {
        machine.MoveTo(GameStateMachineTestsGameState::Arena);
        // Reached only when nothing was thrown; without it a silent success would pass the test.
        FAIL();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Target state did not exist. Please add the State<T> for key: 'Arena'.");
    }
    // The lookup must fail before Menu is ended. An End call made first would show up here, and
    // both keys have to stay as they were.
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(machine.CurrentState(), GameStateMachineTestsGameState::Menu);
    EXPECT_EQ(machine.PreviousState(), GameStateMachineTestsGameState::StartScreen);
}

TEST_F(GameStateMachineTests, AStateBelongsToOneMachineAndAKeyToOneState) {
    auto shared = std::make_shared<State<GameStateMachineTestsGameState>>(GameStateMachineTestsGameState::Null);
    GameStateMachine first({shared});
    try {
        GameStateMachine second({shared});
        FAIL();
    } catch (const Runtime::InvalidOperationException& error) {
        // The comparison is exact, so the trailing space belongs to the expected text.
        EXPECT_EQ(error.Message(), "The State can only be added to the State Machine that was used to create it. ");
    }
    // These are two separate new objects, so neither belongs to another machine. What gets refused
    // is the repeated key, with a different exception type from the one above.
    EXPECT_THROW(GameStateMachine(
                     {std::make_shared<State<GameStateMachineTestsGameState>>(GameStateMachineTestsGameState::Null),
                      std::make_shared<State<GameStateMachineTestsGameState>>(GameStateMachineTestsGameState::Null)}),
                 Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
