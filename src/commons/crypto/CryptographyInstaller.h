#pragma once
// Registers the key store and the RSA service, both transient: every consumer
// gets its own RSA key pair.

#include <memory>

#include "runtime/di/IInstaller.h"

namespace Runtime::DI {
class IObjectResolver;
}

namespace Brask::Frameworks::Security::Cryptography {
class IAesKeyStore;
}

namespace Brask::Frameworks::Security::Cryptography::Wirework {

class CryptographyInstaller final : public Runtime::DI::IInstaller {
public:
    void Install(Runtime::DI::IContainerBuilder& builder) override;

private:
    static std::shared_ptr<IAesKeyStore> CreateAes(Runtime::DI::IObjectResolver& resolver);
};

}  // namespace Brask::Frameworks::Security::Cryptography::Wirework
