#pragma once
// Registers SceneBundleLoader as a singleton of its own type. The asset
// framework's services it needs are registered by the asset framework's
// installer.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Bootstrap::Wirework {

class ScenesFrameworkInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Bootstrap::Wirework
