#include "commons/crypto/InMemoryAesKeyStore.h"

#include "runtime/crypto/SecureRandom.h"

namespace Brask::Frameworks::Security::Cryptography {

bool InMemoryAesKeyStore::RevokeKey(const std::string& keyAlias) {
    std::lock_guard lock(m_mutex);
    return m_keys.erase(keyAlias) > 0;
}

std::optional<Runtime::Crypto::AesGcm> InMemoryAesKeyStore::FindKey(const std::string& keyAlias) {
    std::lock_guard lock(m_mutex);
    auto found = m_keys.find(keyAlias);
    if (found == m_keys.end()) return std::nullopt;
    return Runtime::Crypto::AesGcm(found->second.Span());
}

Runtime::Crypto::AesGcm InMemoryAesKeyStore::GetOrCreateKey(const std::string& keyAlias) {
    std::lock_guard lock(m_mutex);
    auto found = m_keys.find(keyAlias);
    if (found == m_keys.end()) {
        Runtime::Crypto::SecretBytes key(KeySize);
        Runtime::Crypto::SecureRandom::Fill(std::span(key.data(), key.size()));
        found = m_keys.emplace(keyAlias, std::move(key)).first;
    }
    return Runtime::Crypto::AesGcm(found->second.Span());
}

}  // namespace Brask::Frameworks::Security::Cryptography
