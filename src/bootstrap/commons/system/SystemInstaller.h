#pragma once
// Registers the client commons' system services: a new RandomAdapter over a
// clock-seeded generator for every request of IRandom, one
// AndroidBackButtonBlocker, and one TypeProvider for its interfaces.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::System::Wirework {

class SystemInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::System::Wirework
