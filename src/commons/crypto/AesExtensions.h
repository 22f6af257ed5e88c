#pragma once
// Whole-array encryption and decryption with an AES configuration the caller
// made (key, initialisation vector, mode, padding). The peer's wire format
// for downloaded configuration records is AES-CBC with PKCS#7 padding under a
// key and IV it sends, which is the configuration's default.
//
// Errors: Runtime::Crypto::CryptographicException from the cipher (a wrong
// key or IV, or damaged input that leaves invalid padding). The asynchronous
// forms complete at once and carry the same error in their task.

#include <cstdint>
#include <span>
#include <vector>

#include "runtime/crypto/Aes.h"
#include "runtime/tasks/Task.h"

namespace Brask::Frameworks::Security::Cryptography {

class AesExtensions {
public:
    // The padded ciphertext: with PKCS#7, the next multiple of 16 bytes above
    // the input's length (a whole block more for an exact multiple).
    static std::vector<uint8_t> Encrypt(const Runtime::Crypto::Aes& aes, std::span<const uint8_t> data);
    // The plain bytes, padding removed (never longer than the input).
    static std::vector<uint8_t> Decrypt(const Runtime::Crypto::Aes& aes, std::span<const uint8_t> data);
    static Runtime::Task<std::vector<uint8_t>> EncryptAsync(Runtime::Crypto::Aes aes, std::vector<uint8_t> data);
    static Runtime::Task<std::vector<uint8_t>> DecryptAsync(Runtime::Crypto::Aes aes, std::vector<uint8_t> data);
};

}  // namespace Brask::Frameworks::Security::Cryptography
