#pragma once
// Makes the key store of the platform the application runs on: on this
// desktop build the file-backed LinuxAesKeyStore in its default folder.

#include <memory>

namespace Brask::Frameworks::Security::Cryptography {

class IAesKeyStore;

class AesKeyStoreFactory {
public:
    std::shared_ptr<IAesKeyStore> Create();
};

}  // namespace Brask::Frameworks::Security::Cryptography
