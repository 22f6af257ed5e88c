#pragma once
// The part of a key store that is the same wherever its keys live: each
// alias's 256-bit key seals content with AES-GCM under a fresh random nonce,
// and the alias is authenticated with it, so content sealed under one alias
// does not open under another.
//
// Sealed layout: one format byte (1), the 12-byte nonce, the ciphertext (as
// long as the content), the 16-byte tag.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "commons/crypto/IAesKeyStore.h"

namespace Runtime::Crypto {
class AesGcm;
}

namespace Brask::Frameworks::Security::Cryptography {

class AesGcmKeyStore : public IAesKeyStore {
public:
    static constexpr size_t KeySize = 32;  // bytes

    // CryptographicException "No key is stored under the alias '...'." when
    // the alias has none; AuthenticationTagMismatchException for altered
    // input; CryptographicException for input too short or of another format.
    std::vector<uint8_t> Decrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) override;
    // Makes the alias's key first when it has none.
    std::vector<uint8_t> Encrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) override;

protected:
    // The cipher of the alias's key, or nothing when there is none.
    virtual std::optional<Runtime::Crypto::AesGcm> FindKey(const std::string& keyAlias) = 0;
    // The cipher of the alias's key, made (from SecureRandom, KeySize bytes)
    // and kept when there is none yet.
    virtual Runtime::Crypto::AesGcm GetOrCreateKey(const std::string& keyAlias) = 0;
};

}  // namespace Brask::Frameworks::Security::Cryptography
