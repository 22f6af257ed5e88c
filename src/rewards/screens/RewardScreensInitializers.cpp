/*
 * Runs the gacha controller's synchronous Init during late start-up and reports the outcome as a
 * task that has already finished.
 */
#include "rewards/screens/RewardScreensInitializers.h"

#include <exception>

#include "bootstrap/InitializerMetadata.h"
#include "rewards/screens/gacha/GachaController.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Gachas::Initializers {

GachasInitializer::GachasInitializer(std::shared_ptr<GachaController> gachaController)
    : m_gachaController(std::move(gachaController)) {}

void GachasInitializer::DescribeType(Runtime::TypeDescription<GachasInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

Runtime::Task<void> GachasInitializer::InitializeAsync() {
    try {
        m_gachaController->Init();
    } catch (...) {
        // This is no coroutine, so a throw from Init would leave the call directly; stored in the
        // task, it surfaces when the task is awaited.
        return Runtime::FromException<void>(std::current_exception());
    }
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Gachas::Initializers
