/*
 * Puts both map event start-up units in the LateInitialization group and passes InitializeAsync on
 * to the controller's synchronous Initialize, so the task handed back is already complete.
 */
#include "saga/SagaInitializers.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "runtime/tasks/Task.h"
#include "saga/map_events/pig_fight/PigFightController.h"
#include "saga/map_events/treasure_trove/PigsTreasureTroveController.h"

namespace Brask::Tezra::Saga::Initializers {

void PigFightInitializer::DescribeType(Runtime::TypeDescription<PigFightInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PigFightInitializer::PigFightInitializer(std::shared_ptr<PigFightController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> PigFightInitializer::InitializeAsync() {
    // A null controller is skipped and the unit still reports completion, so start-up goes on
    // without the event.
    if (m_controller) m_controller->Initialize();
    return Runtime::CompletedTask();
}

void PigsTreasureTroveInitializer::DescribeType(Runtime::TypeDescription<PigsTreasureTroveInitializer>& type) {
    type.Annotate(Bootstrap::InitializeInGroup(Bootstrap::InitializationGroup::LateInitialization));
}

PigsTreasureTroveInitializer::PigsTreasureTroveInitializer(
    std::shared_ptr<TreasureTrove::PigsTreasureTroveController> controller)
    : m_controller(std::move(controller)) {}

Runtime::Task<void> PigsTreasureTroveInitializer::InitializeAsync() {
    // This is no coroutine: an exception from Initialize leaves the call itself and is not stored
    // in the task.
    m_controller->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Saga::Initializers
