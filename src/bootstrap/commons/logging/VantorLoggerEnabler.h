#pragma once
// Switches the backend SDK's internal logger and remembers the choice in the
// device store under "EnableInternalLogger" (1 on, 0 off). The store is
// written without Persist: the value reaches the disk with the store's next
// save. The SDK is switched and the choice written only when the SDK's state
// actually changes.
//
// Threads: main thread.

#include <memory>
#include <tuple>

class IObjectStore;

namespace Brask::Tezra::Commons::Logging::Vantor {

class IVantorInternalLogger;

class VantorLoggerEnabler {
public:
    static constexpr const char* ENABLE_INTERNAL_LOGGER_KEY = "EnableInternalLogger";

    using Dependencies = std::tuple<std::shared_ptr<IObjectStore>, std::shared_ptr<IVantorInternalLogger>>;

    VantorLoggerEnabler(std::shared_ptr<IObjectStore> objectStore, std::shared_ptr<IVantorInternalLogger> sdkLogger);

    // Enable when the stored choice is 1, else Disable.
    void Initialize();
    void SetEnabled(bool enabled);
    void Enable();
    void Disable();

    // HTTP logging of the SDK client is not offered; accepted and ignored.
    static void SetHttpClientLog(bool enabled);

private:
    std::shared_ptr<IObjectStore> m_objectStore;
    std::shared_ptr<IVantorInternalLogger> m_sdkLogger;
};

}  // namespace Brask::Tezra::Commons::Logging::Vantor
