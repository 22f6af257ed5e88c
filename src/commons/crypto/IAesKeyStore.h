#pragma once
// Encryption with AES keys that the key store keeps to itself, addressed by a
// text alias. The application never sees the key material.
//
// Contract: Decrypt(alias, Encrypt(alias, x)) gives x back for as long as the
// alias's key is not revoked; after RevokeKey(alias) what was encrypted before
// no longer decrypts, and a later Encrypt under the alias works again with a
// new key. The encrypted bytes authenticate themselves: altered or foreign
// input fails Decrypt rather than giving other bytes.
//
// Errors are Runtime::Crypto::CryptographicException (no key under the alias,
// input that does not decrypt) and I/O errors of the store itself.

#include <cstdint>
#include <string>
#include <vector>

namespace Brask::Frameworks::Security::Cryptography {

class IAesKeyStore {
public:
    virtual ~IAesKeyStore() = default;

    virtual std::vector<uint8_t> Decrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) = 0;
    virtual std::vector<uint8_t> Encrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) = 0;
    // True when a key was there and is now removed.
    virtual bool RevokeKey(const std::string& keyAlias) = 0;
    virtual bool IsKeyStoreAvailable() = 0;
};

}  // namespace Brask::Frameworks::Security::Cryptography
