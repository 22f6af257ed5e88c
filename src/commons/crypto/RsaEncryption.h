#pragma once
// IRsaEncryption over a 2048-bit pair with the public exponent 65537, made on
// first use (or by GenerateKeyPair) and never written anywhere.
//
// Threads: main thread; first use from two threads at once is not supported.

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "commons/crypto/IRsaEncryption.h"
#include "runtime/crypto/Rsa.h"

namespace Brask::Frameworks::Security::Cryptography {

class RsaEncryption : public IRsaEncryption {
public:
    using Interfaces = std::tuple<IRsaEncryption>;

    static constexpr int32_t KEY_SIZE = 2048;  // bits
    // The PEM header line of a public key and the line break after it; the
    // line break before the footer line and the footer line.
    static const std::string BeginKeyDelimiter;
    static const std::string EndKeyDelimiter;

    void GenerateKeyPair() override;
    std::vector<uint8_t> GetPublicKey() override;
    std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& data) override;
    std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& data) override;

    // The PEM text of the pair's public key.
    static std::string GetKeyInPemFormat(const Runtime::Crypto::RsaKeyPair& key);

private:
    const Runtime::Crypto::RsaKeyPair& KeyPair();

    std::optional<Runtime::Crypto::RsaKeyPair> m_keyPair;
};

}  // namespace Brask::Frameworks::Security::Cryptography
