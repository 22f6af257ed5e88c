/*
 * Declares the stateless installer through which a container builder receives the binding of the
 * storage to its interface.
 */
#pragma once
// Registers the server-environment storage.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Bootstrap::Environments::Wirework {

class EnvironmentInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Bootstrap::Environments::Wirework
