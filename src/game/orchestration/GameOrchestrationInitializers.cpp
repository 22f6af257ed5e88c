#include "game/orchestration/GameOrchestrationInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "engine/Debug.h"
#include "game/birds/BossStates.h"
#include "game/run/PlayerEventForwarder.h"
#include "game/run/RunInfo.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::GameStates::Initializers {

void RunInfoInitializer::DescribeType(Runtime::TypeDescription<RunInfoInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

RunInfoInitializer::RunInfoInitializer(std::shared_ptr<Run::RunInfo> runInfo,
                                       std::shared_ptr<Run::PlayerEventForwarder> forwarder)
    : m_runInfo(std::move(runInfo)), m_forwarder(std::move(forwarder)) {}

Runtime::Task<void> RunInfoInitializer::InitializeAsync() {
    m_runInfo->Init();
    if (m_forwarder) m_forwarder->Init();
    return Runtime::CompletedTask();
}

void BossStateInitializer::DescribeType(Runtime::TypeDescription<BossStateInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

BossStateInitializer::BossStateInitializer(std::shared_ptr<Run::BossStateController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> BossStateInitializer::InitializeAsync() {
    if (m_controller == nullptr) return Runtime::CompletedTask();
    if (!m_controller->HasDefaultMetadata()) {
        Engine::Debug::LogWarning(
            "The default boss metadata collection is missing or empty: boss levels cannot choose a boss.");
        return Runtime::CompletedTask();
    }
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

void BossSwapController::DescribeType(Runtime::TypeDescription<BossSwapController>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> BossSwapController::InitializeAsync() { return Runtime::CompletedTask(); }

}  // namespace Brask::Tezra::GameStates::Initializers
