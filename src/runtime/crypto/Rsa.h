#pragma once
// RSA over OpenSSL: key pairs made from the library's secure random source,
// the public key as X.509 SubjectPublicKeyInfo (DER and PEM), and one-block
// encryption and decryption with PKCS#1 v1.5 padding.
//
// A failed decryption raises one CryptographicException with one fixed
// message whatever went wrong (length, range, padding), and the library's
// error queue is cleared, so neither the message nor a log line can tell a
// caller which check failed.
//
// Threads: a key pair may be used by several threads at once; it never
// changes after it is made.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

struct evp_pkey_st;

namespace Runtime::Crypto {

class RsaKeyPair {
public:
    static constexpr uint32_t DefaultPublicExponent = 65537;

    // A new pair with a modulus of `keySize` bits (at least 1024) and the
    // public exponent 65537. Slow: a 2048-bit pair takes tens of milliseconds.
    static RsaKeyPair Generate(int32_t keySize);

    // Modulus length in bits.
    int32_t KeySize() const;
    // Length of one block (the modulus) in bytes: 256 for 2048 bits.
    size_t BlockSize() const;
    // Longest message Pkcs1Encrypt takes: BlockSize() - 11.
    size_t MaxPkcs1MessageSize() const;

    // DER of the SubjectPublicKeyInfo (294 bytes for a 2048-bit key).
    std::vector<uint8_t> ExportSubjectPublicKeyInfo() const;
    // The same armoured as "-----BEGIN PUBLIC KEY-----", Base64 in lines of
    // 64 characters, "-----END PUBLIC KEY-----", each line ending in "\n".
    std::string ExportSubjectPublicKeyInfoPem() const;

    // One block (BlockSize() bytes) for a message of at most
    // MaxPkcs1MessageSize() bytes; a longer one raises CryptographicException.
    // The padding is random, so two encryptions of one message differ.
    std::vector<uint8_t> Pkcs1Encrypt(std::span<const uint8_t> message) const;
    // The message of one block; see the note on failures above.
    std::vector<uint8_t> Pkcs1Decrypt(std::span<const uint8_t> block) const;

private:
    explicit RsaKeyPair(std::shared_ptr<evp_pkey_st> key) : m_key(std::move(key)) {}

    std::shared_ptr<evp_pkey_st> m_key;  // never null; shared by copies, never modified
};

}  // namespace Runtime::Crypto
