#pragma once
// The backend-services SDK's switch for its own internal logger, as the
// client's binding to the SDK offers it. VantorInternalLoggerBinding is the
// binding of this client: the SDK's internal logger is not attached, so it
// reports the logger off and its switches change nothing.

#include <tuple>

namespace Brask::Tezra::Commons::Logging::Vantor {

class IVantorInternalLogger {
public:
    virtual ~IVantorInternalLogger() = default;
    virtual bool IsInternalLoggerEnabled() const = 0;
    virtual void EnableInternalLogger() = 0;
    virtual void DisableInternalLogger() = 0;
};

class VantorInternalLoggerBinding final : public IVantorInternalLogger {
public:
    using Interfaces = std::tuple<IVantorInternalLogger>;

    bool IsInternalLoggerEnabled() const override { return false; }
    void EnableInternalLogger() override {}
    void DisableInternalLogger() override {}
};

}  // namespace Brask::Tezra::Commons::Logging::Vantor
