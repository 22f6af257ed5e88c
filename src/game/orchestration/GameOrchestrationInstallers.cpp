#include "game/orchestration/GameOrchestrationInstallers.h"

#include "game/orchestration/GameOrchestrationInitializers.h"
#include "game/run/RunStandIns.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Tezra::GameStates::Wirework {

void RunInfoInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<GameStates::Initializers::RunInfoInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void BossStateInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<GameStates::Initializers::BossStateInitializer>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
    builder.Register<GameStates::Initializers::BossSwapController>(Runtime::DI::Lifetime::Transient)
        .AsImplementedInterfaces();
}

void RandomizeRunInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<Run::StandInRunSeedContainer>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

void SlingshotInstaller::Install(Runtime::DI::IContainerBuilder&) {}

}  // namespace Brask::Tezra::GameStates::Wirework
