/*
 * Passes a whole buffer through a cipher object created for that one call, with Update and then
 * Final writing to the same output; Final must come last because it handles the closing padded
 * block.
 */
#include "commons/crypto/AesExtensions.h"

namespace Brask::Frameworks::Security::Cryptography {

std::vector<uint8_t> AesExtensions::Encrypt(const Runtime::Crypto::Aes& aes, std::span<const uint8_t> data) {
    std::vector<uint8_t> output;
    // Leaves room for the padding block: 16 bytes of input become 32 with PKCS#7.
    output.reserve(data.size() + Runtime::Crypto::Aes::BlockSize);
    auto encryptor = aes.CreateEncryptor();
    encryptor->Update(data, output);
    encryptor->Final(output);
    return output;
}

std::vector<uint8_t> AesExtensions::Decrypt(const Runtime::Crypto::Aes& aes, std::span<const uint8_t> data) {
    std::vector<uint8_t> output;
    output.reserve(data.size());
    auto decryptor = aes.CreateDecryptor();
    decryptor->Update(data, output);
    decryptor->Final(output);
    return output;
}

// Takes its arguments by value so the coroutine holds its own copies.
Runtime::Task<std::vector<uint8_t>> AesExtensions::EncryptAsync(Runtime::Crypto::Aes aes, std::vector<uint8_t> data) {
    co_return Encrypt(aes, data);
}

Runtime::Task<std::vector<uint8_t>> AesExtensions::DecryptAsync(Runtime::Crypto::Aes aes, std::vector<uint8_t> data) {
    co_return Decrypt(aes, data);
}

}  // namespace Brask::Frameworks::Security::Cryptography
