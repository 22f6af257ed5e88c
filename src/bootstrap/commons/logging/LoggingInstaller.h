#pragma once
// Registers the logger (one KXDebugLogger for its interfaces) and a new
// VantorLoggerEnabler for every request of it.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::Logging::Wirework {

class LoggingInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::Logging::Wirework
