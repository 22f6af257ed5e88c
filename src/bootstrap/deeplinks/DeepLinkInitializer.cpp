/*
 * Runs the deep link service's set-up as an initialization step. The work is done synchronously
 * within the task: nothing is awaited, and the co_return is what makes the function a coroutine.
 */
#include "bootstrap/deeplinks/DeepLinkInitializer.h"

#include <utility>

#include "bootstrap/deeplinks/DeepLinkService.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

DeepLinkInitializer::DeepLinkInitializer(std::shared_ptr<DeepLinkService> deepLinkService)
    : m_deepLinkService(std::move(deepLinkService)) {
    if (!m_deepLinkService) throw Runtime::ArgumentNullException("deepLinkService");
}

Runtime::Task<void> DeepLinkInitializer::InitializeAsync() {
    m_deepLinkService->Initialize();
    co_return;
}

}  // namespace Brask::Tezra::Bootstrap
