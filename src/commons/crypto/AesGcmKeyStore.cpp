/*
 * Seals and opens byte arrays with AES-GCM, taking the cipher for an alias from the derived
 * class's key storage. Encrypt writes the header, ciphertext and tag into one buffer, and Decrypt
 * cuts the input at the same offsets. Both rebuild the associated data from the alias, so its
 * bytes must stay identical for stored content to open.
 */
#include "commons/crypto/AesGcmKeyStore.h"

#include <span>

#include "runtime/crypto/Aes.h"
#include "runtime/crypto/CryptographicException.h"
#include "runtime/crypto/SecureRandom.h"

namespace Brask::Frameworks::Security::Cryptography {
namespace {

using Runtime::Crypto::AesGcm;

constexpr uint8_t FormatVersion = 1;
constexpr size_t HeaderSize = 1 + AesGcm::NonceSize;
// 1 + 12 + 16 = 29 bytes, so 100 bytes of content seal to 129.
constexpr size_t Overhead = HeaderSize + AesGcm::TagSize;

// The format byte and the alias, authenticated with every sealed content.
std::vector<uint8_t> AssociatedData(const std::string& keyAlias) {
    std::vector<uint8_t> data;
    data.reserve(1 + keyAlias.size());
    data.push_back(FormatVersion);
    data.insert(data.end(), keyAlias.begin(), keyAlias.end());
    return data;
}

}  // namespace

std::vector<uint8_t> AesGcmKeyStore::Encrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) {
    const AesGcm cipher = GetOrCreateKey(keyAlias);
    std::vector<uint8_t> sealed(Overhead + input.size());
    sealed[0] = FormatVersion;
    const std::span<uint8_t> nonce(sealed.data() + 1, AesGcm::NonceSize);
    // Must run before the cipher call: repeating a nonce under one key breaks GCM's secrecy and
    // authentication.
    Runtime::Crypto::SecureRandom::Fill(nonce);
    cipher.Encrypt(nonce, input, std::span(sealed.data() + HeaderSize, input.size()),
                   std::span(sealed.data() + HeaderSize + input.size(), AesGcm::TagSize), AssociatedData(keyAlias));
    return sealed;
}

std::vector<uint8_t> AesGcmKeyStore::Decrypt(const std::string& keyAlias, const std::vector<uint8_t>& input) {
    // Looks up without creating, since a new key could not open existing content.
    std::optional<AesGcm> cipher = FindKey(keyAlias);
    if (!cipher) throw Runtime::Crypto::CryptographicException("No key is stored under the alias '" + keyAlias + "'.");
    // The length test comes first: it protects the read of input[0] and the subtraction below.
    // Exactly 29 bytes is valid and opens to empty content.
    if (input.size() < Overhead || input[0] != FormatVersion) {
        throw Runtime::Crypto::CryptographicException("The data is not in the key store's format.");
    }
    const size_t length = input.size() - Overhead;
    std::vector<uint8_t> plain(length);
    cipher->Decrypt(std::span(input.data() + 1, AesGcm::NonceSize), std::span(input.data() + HeaderSize, length),
                    std::span(input.data() + HeaderSize + length, AesGcm::TagSize), plain, AssociatedData(keyAlias));
    return plain;
}

}  // namespace Brask::Frameworks::Security::Cryptography
