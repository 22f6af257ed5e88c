/*
 * Reads the timeout from the configuration when the initializer runs, not when it is built, then
 * checks it and applies it.
 */
#include "bootstrap/settings/ScreenTimeoutInitializer.h"

#include <cstdint>
#include <string>
#include <utility>

#include "bootstrap/ports/engine/ScreenSleep.h"
#include "engine/Debug.h"
#include "runtime/Exception.h"
#include "runtime/tasks/Task.h"

namespace Brask::Tezra::Bootstrap {

ScreenTimeoutInitializer::ScreenTimeoutInitializer(std::shared_ptr<ConfigurationProvider> configurationProvider)
    : m_configurationProvider(std::move(configurationProvider)) {
    if (!m_configurationProvider) throw Runtime::ArgumentNullException("configurationProvider");
}

Runtime::Task<void> ScreenTimeoutInitializer::InitializeAsync() {
    int32_t timeout = m_configurationProvider->GetConfiguration().ScreenTimeout;
    // With SystemSetting at -2, the values 0 and -5 are refused, while -2, -1 and 30 pass
    // unchanged.
    if (timeout == 0 || timeout < Engine::SleepTimeout::SystemSetting) {
        Engine::Debug::LogError("[ScreenTimeoutInitializer] ScreenTimeout " + std::to_string(timeout) +
                                " is no sleep timeout; the device's setting is used instead.");
        // Overwritten only after the log line, which has to show the refused value. The fallback
        // is the default of a freshly built configuration.
        timeout = Configuration::ApplicationConfiguration{}.ScreenTimeout;
    }
    Engine::ScreenSleep::SetSleepTimeout(timeout);
    co_return;
}

}  // namespace Brask::Tezra::Bootstrap
