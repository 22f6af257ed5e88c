/*
 * Ties the key store interface to a factory function and the RSA service to the interfaces it
 * implements, so consumers can depend on interfaces alone.
 */
#include "commons/crypto/CryptographyInstaller.h"

#include "commons/crypto/AesKeyStoreFactory.h"
#include "commons/crypto/IAesKeyStore.h"
#include "commons/crypto/RsaEncryption.h"
#include "runtime/di/IContainerBuilder.h"

namespace Brask::Frameworks::Security::Cryptography::Wirework {

void CryptographyInstaller::Install(Runtime::DI::IContainerBuilder& builder) {
    builder.Register<IAesKeyStore>(&CreateAes, Runtime::DI::Lifetime::Transient);
    builder.Register<RsaEncryption>(Runtime::DI::Lifetime::Transient).AsImplementedInterfaces();
}

// Ignores the resolver, as the store takes nothing from the container.
std::shared_ptr<IAesKeyStore> CryptographyInstaller::CreateAes(Runtime::DI::IObjectResolver&) {
    return AesKeyStoreFactory().Create();
}

}  // namespace Brask::Frameworks::Security::Cryptography::Wirework
