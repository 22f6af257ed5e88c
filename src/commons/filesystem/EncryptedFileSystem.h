#pragma once
// IFileSystem whose contents are sealed by the key store under one alias and
// kept through another file system at the same relative path. The stored
// file is exactly what the key store's Encrypt gave; reading back content
// that was altered, or written in plain text by other means, fails in the
// key store. Delete and Exists never touch the key store.

#include <memory>
#include <string>

#include "commons/filesystem/IFileSystem.h"

namespace Brask::Frameworks::Security::Cryptography {
class IAesKeyStore;
}

namespace Brask::Frameworks::FileSystem {

class EncryptedFileSystem : public IFileSystem {
public:
    static constexpr const char* KEY_ALIAS = "com.brask.frameworks.filesystem.aes";

    EncryptedFileSystem(std::shared_ptr<IFileSystem> defaultFileSystem,
                        std::shared_ptr<Security::Cryptography::IAesKeyStore> aesKeyStore);

    void Delete(const std::string& relativePath) override;
    void WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) override;
    std::vector<uint8_t> ReadAllBytes(const std::string& relativePath) override;
    bool Exists(const std::string& relativePath) override;

private:
    std::shared_ptr<IFileSystem> m_defaultFileSystem;
    std::shared_ptr<Security::Cryptography::IAesKeyStore> m_aesKeyStore;
};

}  // namespace Brask::Frameworks::FileSystem
