#pragma once
// Registers one DeepLinkService as itself and a new DeepLinkInitializer for
// every request of its interfaces.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Bootstrap::Wirework {

class DeepLinkInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Bootstrap::Wirework
