/*
 * Keeps the SDK's logger switch and a stored integer in step. Initialize replays the stored choice
 * and SetEnabled takes a new one; both end in Enable or Disable, which ask the SDK for its present
 * state before touching anything.
 */
#include "bootstrap/commons/logging/VantorLoggerEnabler.h"

#include <utility>

#include "bootstrap/commons/logging/VantorInternalLogger.h"
#include "bootstrap/commons/persistence/IObjectStore.h"
#include "runtime/Exception.h"

namespace Brask::Tezra::Commons::Logging::Vantor {

VantorLoggerEnabler::VantorLoggerEnabler(std::shared_ptr<IObjectStore> objectStore,
                                         std::shared_ptr<IVantorInternalLogger> sdkLogger)
    : m_objectStore(std::move(objectStore)), m_sdkLogger(std::move(sdkLogger)) {
    if (!m_objectStore) throw Runtime::ArgumentNullException("objectStore");
    if (!m_sdkLogger) throw Runtime::ArgumentNullException("sdkLogger");
}

void VantorLoggerEnabler::Initialize() {
    // A missing key reads as 0, so a device without a stored choice gets the logger off; so does a
    // stored 2.
    if (m_objectStore->GetInt(ENABLE_INTERNAL_LOGGER_KEY, 0) == 1) {
        Enable();
    } else {
        Disable();
    }
}

void VantorLoggerEnabler::SetEnabled(bool enabled) {
    if (enabled) {
        Enable();
    } else {
        Disable();
    }
}

void VantorLoggerEnabler::Enable() {
    if (m_sdkLogger->IsInternalLoggerEnabled()) return;
    // The switch comes before the write, so if the SDK throws, the earlier choice stays stored.
    m_sdkLogger->EnableInternalLogger();
    m_objectStore->SetInt(ENABLE_INTERNAL_LOGGER_KEY, 1);
}

void VantorLoggerEnabler::Disable() {
    if (!m_sdkLogger->IsInternalLoggerEnabled()) return;
    m_sdkLogger->DisableInternalLogger();
    m_objectStore->SetInt(ENABLE_INTERNAL_LOGGER_KEY, 0);
}

void VantorLoggerEnabler::SetHttpClientLog(bool) {}

}  // namespace Brask::Tezra::Commons::Logging::Vantor
