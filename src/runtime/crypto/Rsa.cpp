/*
 * Generates RSA key pairs, exports the public half as DER or PEM, and encrypts and decrypts single
 * blocks with PKCS#1 v1.5 padding. The key is held in a shared pointer that frees it with its last
 * owner. Each encryption or decryption builds its own short-lived context from that key, and the
 * block size derived from the key sets the limits for both.
 */
#include "runtime/crypto/Rsa.h"

#include <openssl/bio.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include "runtime/Exception.h"
#include "runtime/crypto/CryptographicException.h"

namespace Runtime::Crypto {
namespace {

constexpr const char* DecryptionFailed = "The data could not be decrypted.";

// Empties the library's error queue before throwing, so that a later caller on this thread does
// not find a stale error. Without a message, the exception carries its default text.
[[noreturn]] void RsaFail(const char* message = nullptr) {
    ERR_clear_error();
    if (message) throw CryptographicException(message);
    throw CryptographicException();
}

struct RsaContextDeleter {
    void operator()(EVP_PKEY_CTX* context) const noexcept { EVP_PKEY_CTX_free(context); }
};
using RsaContext = std::unique_ptr<EVP_PKEY_CTX, RsaContextDeleter>;

RsaContext ContextFor(EVP_PKEY* key) {
    RsaContext context(EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr));
    if (!context) RsaFail();
    return context;
}

}  // namespace

RsaKeyPair RsaKeyPair::Generate(int32_t keySize) {
    if (keySize < 1024) throw ArgumentOutOfRangeException("keySize", "An RSA key needs at least 1024 bits.");
    RsaContext context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr));
    if (!context || EVP_PKEY_keygen_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), keySize) != 1) {
        RsaFail();
    }
    std::unique_ptr<BIGNUM, decltype(&BN_free)> exponent(BN_new(), &BN_free);
    // The set1 call copies the number, so the local one is still freed here.
    if (!exponent || BN_set_word(exponent.get(), DefaultPublicExponent) != 1 ||
        EVP_PKEY_CTX_set1_rsa_keygen_pubexp(context.get(), exponent.get()) != 1) {
        RsaFail();
    }
    EVP_PKEY* key = nullptr;
    if (EVP_PKEY_generate(context.get(), &key) != 1 || key == nullptr) RsaFail();
    return RsaKeyPair(std::shared_ptr<evp_pkey_st>(key, &EVP_PKEY_free));
}

int32_t RsaKeyPair::KeySize() const { return EVP_PKEY_get_bits(m_key.get()); }

// The length of the modulus in whole bytes: 256 for a 2048-bit key.
size_t RsaKeyPair::BlockSize() const { return static_cast<size_t>(EVP_PKEY_get_size(m_key.get())); }

// PKCS#1 v1.5 padding takes at least 11 bytes, so a 2048-bit key leaves 256 - 11 = 245 for the
// message.
size_t RsaKeyPair::MaxPkcs1MessageSize() const { return BlockSize() - RSA_PKCS1_PADDING_SIZE; }

std::vector<uint8_t> RsaKeyPair::ExportSubjectPublicKeyInfo() const {
    // Starting from null makes the library allocate the buffer, which must go back through
    // OPENSSL_free.
    unsigned char* der = nullptr;
    const int length = i2d_PUBKEY(m_key.get(), &der);
    if (length <= 0 || der == nullptr) RsaFail();
    std::vector<uint8_t> bytes(der, der + length);
    OPENSSL_free(der);
    return bytes;
}

std::string RsaKeyPair::ExportSubjectPublicKeyInfoPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    if (!bio || PEM_write_bio_PUBKEY(bio.get(), m_key.get()) != 1) RsaFail();
    char* text = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &text);
    if (length <= 0 || text == nullptr) RsaFail();
    // The text lies in the BIO's own memory and has no terminating zero, so it is copied by length
    // before the BIO is freed.
    return std::string(text, static_cast<size_t>(length));
}

std::vector<uint8_t> RsaKeyPair::Pkcs1Encrypt(std::span<const uint8_t> message) const {
    const size_t limit = MaxPkcs1MessageSize();
    if (message.size() > limit) {
        throw CryptographicException("The message exceeds the maximum allowable length for the chosen options (" +
                                     std::to_string(limit) + ").");
    }
    RsaContext context = ContextFor(m_key.get());
    if (EVP_PKEY_encrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
        RsaFail();
    }
    // Passed in as the room in the block and set by the library to the number of bytes written.
    size_t length = BlockSize();
    std::vector<uint8_t> block(length);
    if (EVP_PKEY_encrypt(context.get(), block.data(), &length, message.data(), message.size()) != 1) RsaFail();
    block.resize(length);
    return block;
}

std::vector<uint8_t> RsaKeyPair::Pkcs1Decrypt(std::span<const uint8_t> block) const {
    // A wrong length gives the same message as a failed decryption, so the text does not tell the
    // two apart.
    if (block.size() != BlockSize()) RsaFail(DecryptionFailed);
    RsaContext context = ContextFor(m_key.get());
    if (EVP_PKEY_decrypt_init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1) {
        RsaFail(DecryptionFailed);
    }
    size_t length = BlockSize();
    std::vector<uint8_t> message(length);
    if (EVP_PKEY_decrypt(context.get(), message.data(), &length, block.data(), block.size()) != 1) {
        // The buffer may hold part of a result, and the vector's destructor would free it without
        // overwriting it.
        OPENSSL_cleanse(message.data(), message.size());
        RsaFail(DecryptionFailed);
    }
    // The buffer was sized for a whole block; the plain message is shorter by at least the
    // padding.
    message.resize(length);
    return message;
}

}  // namespace Runtime::Crypto
