#pragma once
// Registers a new LocalDeviceTime for every request of ILocalTime.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::LocalTime::Wirework {

class LocalTimeInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::LocalTime::Wirework
