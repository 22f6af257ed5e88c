#pragma once
// The key store of the desktop build: one file of 32 random bytes per alias,
// in a folder of its own outside the application's data folder, readable by
// the owner only (folder 0700, files 0600). Keys are made on first Encrypt
// and read from their file on every use; none is kept in this object.
//
// Aliases are fixed names of the system: letters, digits, '.', '_' and '-',
// not beginning with '.'; any other raises ArgumentException.
//
// Threads and processes: any thread; two processes that make the same alias's
// key at once end up sharing the first one written.

#include <string>

#include "commons/crypto/AesGcmKeyStore.h"

namespace Brask::Frameworks::Security::Cryptography {

class LinuxAesKeyStore final : public AesGcmKeyStore {
public:
    // `directory` is made (with missing parents) when first needed.
    explicit LinuxAesKeyStore(std::string directory);

    // TEZRA_KEYSTORE_DIR when set, else $XDG_CONFIG_HOME/tezra-keystore, else
    // ~/.config/tezra-keystore; empty when there is no home folder.
    static std::string DefaultDirectory();

    const std::string& Directory() const noexcept { return m_directory; }

    bool RevokeKey(const std::string& keyAlias) override;
    // Whether the folder exists or can be made, belongs to this user and can
    // be written; a refusal is logged with its reason.
    bool IsKeyStoreAvailable() override;

protected:
    std::optional<Runtime::Crypto::AesGcm> FindKey(const std::string& keyAlias) override;
    Runtime::Crypto::AesGcm GetOrCreateKey(const std::string& keyAlias) override;

private:
    std::string KeyPath(const std::string& keyAlias) const;
    void EnsureDirectory() const;

    std::string m_directory;
};

}  // namespace Brask::Frameworks::Security::Cryptography
