#include <gtest/gtest.h>

#include <memory>

#include "game/orchestration/GameOrchestrationInstallers.h"
#include "game/orchestration/events/EventManager.h"
#include "game/orchestration/runstates/EventRunState.h"
#include "game/orchestration/runstates/FtueRunState.h"
#include "game/orchestration/runstates/GameRunState.h"
#include "runtime/di/ContainerBuilder.h"
#include "runtime/di/LifetimeScope.h"

namespace Brask::Tezra::GameStates {
namespace {

TEST(RunStateRegistrationTests, TheThreeRunStatesAreSingletonsUnderTheirKeysSharingOneServicesRecord) {
    Runtime::DI::ContainerBuilder builder;
    builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
    Wirework::GameStatesInstaller().Install(builder);
    auto container = builder.Build();

    // (The other states need services of other subsystems; these three are resolved alone.)
    EXPECT_EQ(container->Resolve<GameRunState>()->StateKey(), GameStateKey::Run);
    EXPECT_EQ(container->Resolve<EventRunState>()->StateKey(), GameStateKey::EventRun);
    EXPECT_EQ(container->Resolve<FtueRunState>()->StateKey(), GameStateKey::FirstTimeFTUE);
    EXPECT_EQ(container->Resolve<EventRunState>(), container->Resolve<EventRunState>());
    EXPECT_EQ(container->Resolve<RunStateServices>(), container->Resolve<RunStateServices>());
    // The run's part of the record is filled.
    EXPECT_TRUE(container->Resolve<RunStateServices>()->TestRunScene);
    EXPECT_TRUE(container->Resolve<RunStateServices>()->BirdBackConfig);
    EXPECT_EQ(container->Resolve<RunStateServices>()->StaticBatching, nullptr);
}

class NoBatching final : public Run::IStaticBatchingTrigger {
public:
    void LoadRunResources(int32_t) override {}
    std::vector<Engine::GameObject*> BatchPersistentMeshes() override { return {}; }
    void Release() override {}
};

TEST(RunStateRegistrationTests, TheServicesRecordTakesTheContainersStaticBatchingTrigger) {
    Runtime::DI::ContainerBuilder builder;
    builder.Register<EventManager>(Runtime::DI::Lifetime::Singleton).As<IEventManager>();
    auto trigger = std::make_shared<NoBatching>();
    builder.RegisterInstance(trigger).As<Run::IStaticBatchingTrigger>();
    Wirework::GameStatesInstaller().Install(builder);
    auto container = builder.Build();
    EXPECT_EQ(container->Resolve<RunStateServices>()->StaticBatching, trigger);
}

}  // namespace
}  // namespace Brask::Tezra::GameStates
