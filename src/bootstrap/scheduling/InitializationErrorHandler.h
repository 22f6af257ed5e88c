#pragma once
// What start-up does with an initializer that failed: bring up the UI core if
// the failure came before it, log "[Type] message", and wait for the player to
// close the error popup before the next initializer starts.
//
// Main thread only.

#include <exception>
#include <memory>
#include <string>
#include <tuple>

#include "bootstrap/BootstrappingConfiguration.h"
#include "bootstrap/commons/engine/IConfigurationDataProvider.h"
#include "runtime/tasks/Fwd.h"

namespace Brask::Tezra::UI {
class IUICoreInitializer;
class IErrorPopup;
}  // namespace Brask::Tezra::UI
namespace Brask::Tezra::Commons::Logging {
class IDebugLogger;
}

namespace Brask::Tezra::Bootstrap {

class InitializationErrorHandler {
public:
    using ConfigurationProvider = Commons::Configuration::IConfigurationDataProvider<BootstrappingConfiguration>;
    using Dependencies =
        std::tuple<std::shared_ptr<UI::IUICoreInitializer>, std::shared_ptr<UI::IErrorPopup>,
                   std::shared_ptr<Commons::Logging::IDebugLogger>, std::shared_ptr<ConfigurationProvider>>;

    // The configuration is kept but not consulted: the popup is always shown.
    InitializationErrorHandler(std::shared_ptr<UI::IUICoreInitializer> uiCoreInitializer,
                               std::shared_ptr<UI::IErrorPopup> errorPopup,
                               std::shared_ptr<Commons::Logging::IDebugLogger> logger,
                               std::shared_ptr<ConfigurationProvider> configurationProvider);
    ~InitializationErrorHandler();

    // Ends when the popup has closed, or has gone without closing (logged).
    // Faults when the UI core or the popup fails.
    Runtime::Task<void> HandleAsync(std::exception_ptr error, std::string initializerName);
    void CheckAndInitializeUICore();

private:
    std::shared_ptr<UI::IUICoreInitializer> m_uiCoreInitializer;
    std::shared_ptr<UI::IErrorPopup> m_errorPopup;
    std::shared_ptr<Commons::Logging::IDebugLogger> m_logger;
    std::shared_ptr<ConfigurationProvider> m_configurationProvider;
};

}  // namespace Brask::Tezra::Bootstrap
