#pragma once
// A device-made RSA key pair: its public key goes to the game server, whose
// answer (one PKCS#1 v1.5 block) only this pair's private key opens. The pair
// lives as long as the object; a caller that sends the public key and later
// decrypts the answer uses one object for both.

#include <cstdint>
#include <vector>

namespace Brask::Frameworks::Security::Cryptography {

class IRsaEncryption {
public:
    virtual ~IRsaEncryption() = default;

    // Makes a new pair, replacing the current one.
    virtual void GenerateKeyPair() = 0;
    // DER of the X.509 SubjectPublicKeyInfo.
    virtual std::vector<uint8_t> GetPublicKey() = 0;
    // One block in, the message out; every failure is one
    // CryptographicException with one fixed message.
    virtual std::vector<uint8_t> Decrypt(const std::vector<uint8_t>& data) = 0;
    // At most one block's message in (245 bytes for 2048 bits), one block out.
    virtual std::vector<uint8_t> Encrypt(const std::vector<uint8_t>& data) = 0;
};

}  // namespace Brask::Frameworks::Security::Cryptography
