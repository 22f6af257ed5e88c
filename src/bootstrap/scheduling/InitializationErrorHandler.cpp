/*
 * Turns one initializer's failure into a log line and a popup, in a fixed order: UI core, log,
 * popup, wait. The awaiting caller resumes when the popup's task ends. A cancelled popup counts as
 * an ending; other exceptions from it travel on to the caller.
 */
#include "bootstrap/scheduling/InitializationErrorHandler.h"

#include <utility>

#include "bootstrap/commons/logging/IDebugLogger.h"
#include "bootstrap/ports/ui/IErrorPopup.h"
#include "bootstrap/ports/ui/IUICoreInitializer.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Cancellation.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

InitializationErrorHandler::InitializationErrorHandler(std::shared_ptr<UI::IUICoreInitializer> uiCoreInitializer,
                                                       std::shared_ptr<UI::IErrorPopup> errorPopup,
                                                       std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                                                       std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_uiCoreInitializer(std::move(uiCoreInitializer)),
      m_errorPopup(std::move(errorPopup)),
      m_logger(std::move(logger)),
      m_configurationProvider(std::move(configurationProvider)) {}

InitializationErrorHandler::~InitializationErrorHandler() = default;

// Both arguments are taken by value, so the coroutine keeps its own copies while suspended on the
// popup.
Runtime::Task<void> InitializationErrorHandler::HandleAsync(std::exception_ptr error, std::string initializerName) {
    CheckAndInitializeUICore();
    m_logger->LogError("[" + initializerName + "] " + Runtime::MessageOf(error));
    // Called outside the try: an exception thrown by the call itself leaves through the task, even
    // a cancellation.
    Runtime::Task<void> popup = m_errorPopup->ShowAsync(error, initializerName);
    try {
        co_await popup;
    } catch (const Runtime::OperationCanceledException&) {
        // The popup went without being closed; start-up must not wait for it.
        m_logger->LogError("[" + initializerName + "] The error popup ended without being closed.");
    }
}

void InitializationErrorHandler::CheckAndInitializeUICore() {
    // Asked again on each failure; once the UI core reports itself initialized, this does nothing.
    if (!m_uiCoreInitializer->IsInitialized()) m_uiCoreInitializer->Initialize();
}

}  // namespace Brask::Tezra::Bootstrap
