/*
 * Builds a new store object over the default directory on each call and returns it as the
 * interface.
 */
#include "commons/crypto/AesKeyStoreFactory.h"

#include "commons/crypto/LinuxAesKeyStore.h"

namespace Brask::Frameworks::Security::Cryptography {

std::shared_ptr<IAesKeyStore> AesKeyStoreFactory::Create() {
    return std::make_shared<LinuxAesKeyStore>(LinuxAesKeyStore::DefaultDirectory());
}

}  // namespace Brask::Frameworks::Security::Cryptography
