/*
 * Tests a singleton component inside a live engine loop, and two predicates that say whether a
 * game state belongs to a run. The singleton test is one sequence in which each stage starts from
 * what the last one left: none, one made on demand, two made by hand, then quitting. The state
 * test puts the same state into two hand-set fakes, one read for the previous state and one for
 * the current, and compares the answers row by row.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineLoop.h"
#include "engine/scene/GameObject.h"
#include "game/ports/shell/SingletonComponent.h"
#include "bootstrap/ports/gamestates/GameStateMachine.h"
#include "runtime/Exception.h"
#include "runtime/TypeRegistry.h"
#include "shell/app/GameStateAdapters.h"

namespace Brask::Tezra::StartScreen {

// A singleton of the tests' own, so that no other test's instance is seen.
class ShellTestSingleton final : public SingletonComponent<ShellTestSingleton> {};

namespace {

using Code::System::GameState;

// Counts through the engine's object search and not through Instance(), which would itself create
// an object when there is none.
size_t CountOf() { return Engine::Object::FindObjectsOfType<ShellTestSingleton>(true).size(); }

TEST(SingletonComponentTest, InstanceMakesOneRefusesTwoAndAnswersEmptyAfterQuitting) {
    Engine::EngineLoop loop;
    EXPECT_FALSE(ShellTestSingleton::HasExistingInstance());
    ShellTestSingleton* made = ShellTestSingleton::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GameObject()->Name(), Runtime::TypeOf<ShellTestSingleton>().Name());
    EXPECT_TRUE(ShellTestSingleton::HasExistingInstance());
    EXPECT_EQ(ShellTestSingleton::Instance(), made);

    // The first instance has to be gone before the next two are added, so that exactly two exist
    // when Instance() is called.
    Engine::Object::DestroyImmediate(made->GameObject());
    Engine::GameObject::Create("One")->AddComponent<ShellTestSingleton>();
    Engine::GameObject::Create("Two")->AddComponent<ShellTestSingleton>();
    try {
        ShellTestSingleton::Instance();
        // Reached when nothing was thrown. It records the failure without leaving the test, so the
        // quitting stage still runs.
        ADD_FAILURE() << "two instances must fail";
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(),
                  "Detected multiple instances of singleton type " + Runtime::TypeOf<ShellTestSingleton>().Name());
    }

    loop.Quit();
    // Taken after Quit() and compared with a second count, so the check holds whether or not
    // quitting removes the two components.
    size_t before = CountOf();
    EXPECT_EQ(ShellTestSingleton::Instance(), nullptr);
    EXPECT_FALSE(ShellTestSingleton::HasExistingInstance());
    EXPECT_EQ(CountOf(), before) << "nothing is created after quitting";
}

class ScriptedStates final : public Core::GameState::IGameStateController {
public:
    GameState GetCurrentGameState() override { return current; }
    GameState GetPreviousGameState() override { return previous; }
    void ChangeGameState(GameState, std::shared_ptr<const ::StateInfo>) override {}
    GameState current = GameState::Menu;
    GameState previous = GameState::Menu;
};

// MoveTo answers with the requested state but does not store it, so CurrentState() changes when
// the test writes the field.
class FixedMachine final : public GameStates::IGameStateMachine {
public:
    GameState MoveTo(GameState state, const ::GameStateChangeEventArgs*) override { return state; }
    bool HasCurrentState() const noexcept override { return true; }
    GameState CurrentState() const override { return current; }
    GameState current = GameState::Menu;
};

TEST(GameStateAdapterTest, ComingFromARunCountsMoreRunStatesThanAnActiveRun) {
    struct Case {
        GameState state;
        bool comingFromRun;
        bool runActive;
    };
    // FTUETraining and BrandedRun are the two rows where the answers differ: coming from them
    // counts as a run, being in them does not count as an active one.
    const Case cases[] = {
        {GameState::FTUETraining, true, false}, {GameState::BrandedRun, true, false}, {GameState::Run, true, true},
        {GameState::FirstTimeFTUE, true, true}, {GameState::CustomRun, true, true},   {GameState::Menu, false, false},
        {GameState::StartScreen, false, false},
    };
    auto states = std::make_shared<ScriptedStates>();
    Core::GameState::ComingFromRunEvaluator evaluator(states);
    FixedMachine machine;
    for (const Case& c : cases) {
        states->previous = c.state;
        machine.current = c.state;
        EXPECT_EQ(evaluator.IsComingFromRun(), c.comingFromRun) << static_cast<int>(c.state);
        EXPECT_EQ(Core::GameState::GameStateHelper::IsRunGameStateActive(machine), c.runActive)
            << static_cast<int>(c.state);
    }
}

}  // namespace
}  // namespace Brask::Tezra::StartScreen
