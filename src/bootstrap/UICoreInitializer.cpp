/*
 * Runs the UI core's set-up as a start-up step of the EarlyInitialization group, synchronously, so
 * the work is over before the task is returned.
 */
#include "bootstrap/UICoreInitializer.h"

#include <utility>

#include "bootstrap/InitializerMetadata.h"
#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

UICoreInitializer::UICoreInitializer(std::shared_ptr<UI::IUICoreInitializer> uiCore) : m_uiCore(std::move(uiCore)) {}

void UICoreInitializer::DescribeType(Runtime::TypeDescription<UICoreInitializer>& type) {
    type.Annotate(InitializeInGroup(InitializationGroup::EarlyInitialization));
}

Runtime::Task<void> UICoreInitializer::InitializeAsync() {
    // This is no coroutine: an exception from Initialize leaves the call directly instead of
    // faulting a task.
    m_uiCore->Initialize();
    return Runtime::CompletedTask();
}

}  // namespace Brask::Tezra::Bootstrap
