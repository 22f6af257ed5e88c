#include "commons/filesystem/EncryptedFileSystem.h"

#include "commons/crypto/IAesKeyStore.h"
#include "runtime/Exception.h"

namespace Brask::Frameworks::FileSystem {

EncryptedFileSystem::EncryptedFileSystem(std::shared_ptr<IFileSystem> defaultFileSystem,
                                         std::shared_ptr<Security::Cryptography::IAesKeyStore> aesKeyStore)
    : m_defaultFileSystem(std::move(defaultFileSystem)), m_aesKeyStore(std::move(aesKeyStore)) {
    if (!m_defaultFileSystem) throw Runtime::ArgumentNullException("defaultFileSystem");
    if (!m_aesKeyStore) throw Runtime::ArgumentNullException("aesKeyStore");
}

void EncryptedFileSystem::Delete(const std::string& relativePath) { m_defaultFileSystem->Delete(relativePath); }

void EncryptedFileSystem::WriteAllBytes(const std::string& relativePath, const std::vector<uint8_t>& content) {
    m_defaultFileSystem->WriteAllBytes(relativePath, m_aesKeyStore->Encrypt(KEY_ALIAS, content));
}

std::vector<uint8_t> EncryptedFileSystem::ReadAllBytes(const std::string& relativePath) {
    return m_aesKeyStore->Decrypt(KEY_ALIAS, m_defaultFileSystem->ReadAllBytes(relativePath));
}

bool EncryptedFileSystem::Exists(const std::string& relativePath) { return m_defaultFileSystem->Exists(relativePath); }

}  // namespace Brask::Frameworks::FileSystem
