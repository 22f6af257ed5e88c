#pragma once
// Registers the device key-value store: a new PlayerPrefsObjectStore for
// every request, under each of its interfaces.

#include "runtime/di/IInstaller.h"

namespace Brask::Tezra::Commons::Persistence::Wirework {

class PersistenceInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;
};

}  // namespace Brask::Tezra::Commons::Persistence::Wirework
