#pragma once
// The SDK's internal-logger switch as the client commons ask for it, over the
// binding's own switches.

#include <tuple>

#include "backend/sdk/VantorServices.h"
#include "bootstrap/commons/logging/VantorInternalLogger.h"

namespace Vantor {

class VantorLoggerSwitch final : public Brask::Tezra::Commons::Logging::Vantor::IVantorInternalLogger {
public:
    using Interfaces = std::tuple<Brask::Tezra::Commons::Logging::Vantor::IVantorInternalLogger>;

    bool IsInternalLoggerEnabled() const override { return VantorApplication::IsInternalLoggerEnabled(); }
    void EnableInternalLogger() override { VantorApplication::EnableInternalLogger(); }
    void DisableInternalLogger() override { VantorApplication::DisableInternalLogger(); }
};

}  // namespace Vantor
