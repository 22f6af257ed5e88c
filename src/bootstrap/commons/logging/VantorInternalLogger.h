#pragma once
// The backend-services SDK's switch for its own internal logger. The backend
// services implement it over their binding and register it in the container.

namespace Brask::Tezra::Commons::Logging::Vantor {

class IVantorInternalLogger {
public:
    virtual ~IVantorInternalLogger() = default;
    virtual bool IsInternalLoggerEnabled() const = 0;
    virtual void EnableInternalLogger() = 0;
    virtual void DisableInternalLogger() = 0;
};

}  // namespace Brask::Tezra::Commons::Logging::Vantor
