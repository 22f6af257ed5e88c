#pragma once
// A key store whose keys live only in this object, for tests and hosts
// without a place to keep keys. Content sealed by one instance opens only in
// that instance, and nothing of it survives the process.
//
// Threads: safe from any thread.

#include <mutex>
#include <string>
#include <unordered_map>

#include "commons/crypto/AesGcmKeyStore.h"
#include "runtime/crypto/Aes.h"

namespace Brask::Frameworks::Security::Cryptography {

class InMemoryAesKeyStore final : public AesGcmKeyStore {
public:
    bool RevokeKey(const std::string& keyAlias) override;
    bool IsKeyStoreAvailable() override { return true; }

protected:
    std::optional<Runtime::Crypto::AesGcm> FindKey(const std::string& keyAlias) override;
    Runtime::Crypto::AesGcm GetOrCreateKey(const std::string& keyAlias) override;

private:
    std::mutex m_mutex;
    std::unordered_map<std::string, Runtime::Crypto::SecretBytes> m_keys;
};

}  // namespace Brask::Frameworks::Security::Cryptography
