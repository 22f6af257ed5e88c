#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/gamestates/GameStateInstaller.h"
#include "bootstrap/gamestates/GameStateMachineInitializer.h"
#include "bootstrap/ports/gamestates/FiniteStateMachine.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Brask::Tezra::GameStates {
namespace {

using GameState = Code::System::GameState;

class RecordingState final : public State<GameState> {
public:
    RecordingState(GameState key, std::vector<std::string>* calls) : State(key), m_calls(calls) {}
    void Begin(const GameStateChangeEventArgs* eventArgs, GameState previous) override {
        m_calls->push_back("begin " + ToString(StateKey()) + " from " + ToString(previous) +
                           (eventArgs ? " requested" : ""));
    }
    void End(State<GameState>* next) override {
        m_calls->push_back("end " + ToString(StateKey()) + " for " + ToString(next->StateKey()));
    }

private:
    std::vector<std::string>* m_calls;
};

TEST(GameStateRegistrationTests, InstallerRegistersTheStartUpUnitsAndTheFirstStepLeavesTheMachineInNull) {
    TutorialTests::TutorialFakes fakes;
    Runtime::DI::ContainerBuilder builder;
    fakes.Register(builder);
    builder.Register<GameStateMachine>(Runtime::DI::Lifetime::Singleton);
    namespace Crumbs = Frameworks::Diagnostics::Crashes::Breadcrumbs;
    builder.Register<Crumbs::CrashReporter::CrashReporterSdkAdapter>(Runtime::DI::Lifetime::Singleton)
        .As<Crumbs::ICrashReporterSdk>();
    Wirework::GameStateInstaller().Install(builder);
    auto container = builder.Build();

    // Game-state changes leave breadcrumbs through one shared logger.
    auto breadcrumbs = container->Resolve<Crumbs::IGameStateBreadcrumbLogger>();
    EXPECT_NE(std::dynamic_pointer_cast<Crumbs::CrashReporter::GameStateBreadcrumbLogger>(breadcrumbs), nullptr);
    EXPECT_EQ(container->Resolve<Crumbs::IGameStateBreadcrumbLogger>(), breadcrumbs);

    // The installer's own two units come first, in this order.
    auto initializers = container->ResolveAll<Bootstrap::IAsyncInitializable>();
    ASSERT_GE(initializers.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<GameStateMachineInitializer>(initializers[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Tutorial::EarlyTutorialCheckInitializer>(initializers[1]), nullptr);
    EXPECT_EQ(Bootstrap::DeclarationOf(*initializers[0]).Group, Bootstrap::InitializationGroup::EarlyInitialization);

    auto machine = container->Resolve<GameStateMachine>();
    EXPECT_FALSE(machine->HasCurrentState());
    ASSERT_TRUE(initializers[0]->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(machine->CurrentState(), GameState::Null);
}

TEST(GameStateRegistrationTests, MachineEndsTheCurrentStateBeforeBeginningTheNextAndRefusesUnknownKeys) {
    std::vector<std::string> calls;
    GameStateMachine machine({std::make_shared<NullState>(),
                              std::make_shared<RecordingState>(GameState::StartScreen, &calls),
                              std::make_shared<RecordingState>(GameState::Menu, &calls)});
    EXPECT_THROW(machine.PreviousState(), Runtime::InvalidOperationException);
    EXPECT_EQ(machine.MoveTo(GameState::StartScreen), GameState::StartScreen);
    GameStateChangeEventArgs request(GameState::Menu, nullptr);
    EXPECT_EQ(machine.MoveTo(GameState::Menu, &request), GameState::Menu);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin StartScreen from Launch", "end StartScreen for Menu",
                                               "begin Menu from StartScreen requested"}));
    EXPECT_EQ(machine.PreviousState(), GameState::StartScreen);

    try {
        machine.MoveTo(GameState::Arena);
        FAIL();
    } catch (const Runtime::InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "Target state did not exist. Please add the State<T> for key: 'Arena'.");
    }
    EXPECT_EQ(machine.CurrentState(), GameState::Menu);
    EXPECT_THROW(GameStateMachine({std::make_shared<NullState>(), std::make_shared<NullState>()}),
                 Runtime::ArgumentException);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
