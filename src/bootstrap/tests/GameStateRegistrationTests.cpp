/*
 * Builds one container from the tutorial fakes, a state machine, a null state and a crash reporter
 * adapter, lets GameStateInstaller add its own registrations, and checks what resolves from it.
 * The machine is a singleton, so the one read at the end is the one the first initializer acted
 * on. The machine is seen without a state before that initializer runs, which shows that the step
 * itself brings in Null.
 */
#include "bootstrap/IAsyncInitializable.h"
#include "bootstrap/diagnostics/CrashReporterBreadcrumbLoggers.h"
#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/gamestates/GameStateInstaller.h"
#include "bootstrap/gamestates/GameStateMachineInitializer.h"
#include "game/orchestration/states/PlainStates.h"
#include "bootstrap/tests/TutorialTestSupport.h"
#include "bootstrap/tutorial/EarlyTutorialCheckInitializer.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Brask::Tezra::GameStates {
namespace {

using GameStateRegistrationTestsGameState = Code::System::GameState;

TEST(GameStateRegistrationTests, InstallerRegistersTheStartUpUnitsAndTheFirstStepLeavesTheMachineInNull) {
    TutorialTests::TutorialFakes fakes;
    Runtime::DI::ContainerBuilder builder;
    fakes.Register(builder);
    builder.Register<GameStateMachine>(Runtime::DI::Lifetime::Singleton).AsSelf().AsImplementedInterfaces();
    builder.Register<NullState>(Runtime::DI::Lifetime::Singleton).As<State<GameStateRegistrationTestsGameState>>();
    namespace Crumbs = Frameworks::Diagnostics::Crashes::Breadcrumbs;
    builder.Register<Crumbs::CrashReporter::CrashReporterSdkAdapter>(Runtime::DI::Lifetime::Singleton)
        .As<Crumbs::ICrashReporterSdk>();
    Wirework::GameStateInstaller().Install(builder);
    auto container = builder.Build();

    // Game-state changes leave breadcrumbs through one shared logger.
    auto breadcrumbs = container->Resolve<Crumbs::IGameStateBreadcrumbLogger>();
    EXPECT_NE(std::dynamic_pointer_cast<Crumbs::CrashReporter::GameStateBreadcrumbLogger>(breadcrumbs), nullptr);
    // A second resolve must give the same pointer; a transient logger would fail here.
    EXPECT_EQ(container->Resolve<Crumbs::IGameStateBreadcrumbLogger>(), breadcrumbs);

    // The installer's own two units come first, in this order.
    auto initializers = container->ResolveAll<Bootstrap::IAsyncInitializable>();
    // An assertion that ends the test, because the next lines index elements 0 and 1. More than
    // two initializers are accepted.
    ASSERT_GE(initializers.size(), 2u);
    EXPECT_NE(std::dynamic_pointer_cast<GameStateMachineInitializer>(initializers[0]), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Tutorial::EarlyTutorialCheckInitializer>(initializers[1]), nullptr);
    EXPECT_EQ(Bootstrap::DeclarationOf(*initializers[0]).Group, Bootstrap::InitializationGroup::EarlyInitialization);

    auto machine = container->Resolve<GameStateMachine>();
    EXPECT_FALSE(machine->HasCurrentState());
    // The returned task must already be complete: nothing pumps or waits here, and the next line
    // reads the state at once.
    ASSERT_TRUE(initializers[0]->InitializeAsync().IsCompletedSuccessfully());
    EXPECT_EQ(machine->CurrentState(), GameStateRegistrationTestsGameState::Null);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
