/*
 * Checks the AES-CBC, AES-GCM, RSA and random-byte classes from outside, with a standard vector,
 * round trips and inputs that must be refused. Small helpers build byte strings and run a whole
 * CBC transform, so tests compare plain vectors. CBC data goes through a fresh encryptor or
 * decryptor as Update and then Final, both adding to one output vector, while GCM and RSA take a
 * whole message per call. The RSA tests share one const key pair, so their order does not matter.
 */
#include "runtime/crypto/Aes.h"
#include "runtime/crypto/CryptographicException.h"
#include "runtime/crypto/Rsa.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/text/Base64.h"

#include <gtest/gtest.h>
#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <vector>

namespace Runtime::Crypto {
namespace {

using Bytes = std::vector<uint8_t>;

// Values wrap at 256, so Sequence(1000, 3) runs 3 to 255 and starts again at 0. The result is the
// same on every call, which lets a test rebuild an expected value instead of keeping it.
Bytes Sequence(size_t count, uint8_t start = 0) {
    Bytes bytes(count);
    for (size_t i = 0; i < count; ++i) bytes[i] = static_cast<uint8_t>(start + i);
    return bytes;
}

Bytes Hex(const std::string& text) {
    Bytes bytes;
    // Testing i + 1 keeps to full digit pairs and avoids the unsigned underflow that size() - 1
    // would give on empty text.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        bytes.push_back(static_cast<uint8_t>(std::stoi(text.substr(i, 2), nullptr, 16)));
    }
    return bytes;
}

Bytes Encrypt(const Aes& aes, const Bytes& data) {
    Bytes out;
    auto encryptor = aes.CreateEncryptor();
    encryptor->Update(data, out);
    // Final emits the padded tail: of a 20-byte input, the last 4 bytes appear in the output
    // through this call.
    encryptor->Final(out);
    return out;
}

Bytes Decrypt(const Aes& aes, const Bytes& data) {
    Bytes out;
    auto decryptor = aes.CreateDecryptor();
    decryptor->Update(data, out);
    decryptor->Final(out);
    return out;
}

TEST(CryptoTests, SecureRandomFillsWithUnpredictableBytes) {
    const Bytes first = SecureRandom::GetBytes(32);
    const Bytes second = SecureRandom::GetBytes(32);
    EXPECT_EQ(first.size(), 32u);
    EXPECT_NE(first, second);
    EXPECT_TRUE(SecureRandom::GetBytes(0).empty());
}

TEST(CryptoTests, AesCbcMatchesTheStandardVector) {
    // NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt), first two blocks, no padding.
    Aes aes(Hex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"),
            Hex("000102030405060708090a0b0c0d0e0f"));
    // The vector is exactly two blocks; with padding left on, the output would be longer than the
    // expected 32 bytes.
    aes.SetPadding(PaddingMode::None);
    const Bytes plain = Hex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher = Hex("f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d");
    EXPECT_EQ(Encrypt(aes, plain), cipher);
    EXPECT_EQ(Decrypt(aes, cipher), plain);
}

TEST(CryptoTests, AesChunkedTransformEqualsOneShot) {
    const Aes aes(Sequence(16), Sequence(16, 100));
    const Bytes plain = Sequence(100);
    Bytes chunks;
    auto encryptor = aes.CreateEncryptor();
    // The cuts of 7, 40 and 53 bytes miss the 16-byte block edges, so a partial block must be
    // carried between calls. The 100 bytes then pad up to 7 blocks, 112 bytes.
    encryptor->Update(std::span(plain).first(7), chunks);
    encryptor->Update(std::span(plain).subspan(7, 40), chunks);
    encryptor->Update(std::span(plain).subspan(47), chunks);
    encryptor->Final(chunks);
    EXPECT_EQ(chunks, Encrypt(aes, plain));
    EXPECT_EQ(chunks.size(), 112u);
    // Final ends the transform, so the same encryptor refuses more data.
    EXPECT_THROW(encryptor->Update(plain, chunks), InvalidOperationException);
}

TEST(CryptoTests, AesRejectsBadSizesAndReportsBadInput) {
    EXPECT_THROW(Aes(Sequence(15), Sequence(16)), CryptographicException);
    EXPECT_THROW(Aes(Sequence(32), Sequence(8)), CryptographicException);

    const Aes aes(Sequence(32), Sequence(16));
    Bytes cipher = Encrypt(aes, Sequence(20));
    const Aes otherKey(Sequence(32, 1), Sequence(16));
    // The "no error" result makes a missing exception show up as a message mismatch.
    const auto messageOf = [](const Aes& cipherAes, const Bytes& input) {
        try {
            Decrypt(cipherAes, input);
        } catch (const CryptographicException& error) {
            return error.Message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(messageOf(aes, Bytes(cipher.begin(), cipher.end() - 1)), "The input data is not a complete block.");
    // Under this (fixed) wrong key the last block does not end in valid padding.
    EXPECT_EQ(messageOf(otherKey, cipher), "Padding is invalid and cannot be removed.");

    Aes noPadding(Sequence(32), Sequence(16));
    noPadding.SetPadding(PaddingMode::None);
    EXPECT_THROW(Encrypt(noPadding, Sequence(17)), CryptographicException);
}

TEST(CryptoTests, AesGcmSealsAndChecksTheTag) {
    const AesGcm gcm(Sequence(32));
    const Bytes nonce = Sequence(AesGcm::NonceSize, 7);
    const Bytes aad = {'i', 'd'};
    // Covers no data (the tag then covers just the associated data), part of a block, one full
    // block, and 62 blocks plus 8 bytes.
    for (size_t size : {0u, 1u, 16u, 1000u}) {
        const Bytes plain = Sequence(size, 3);
        Bytes cipher(size), tag(AesGcm::TagSize), back(size);
        gcm.Encrypt(nonce, plain, cipher, tag, aad);
        if (size > 0) {
            EXPECT_NE(cipher, plain);
        }
        gcm.Decrypt(nonce, cipher, tag, back, aad);
        EXPECT_EQ(back, plain) << size;

        // Any change of ciphertext, tag, nonce or associated data is refused.
        Bytes badTag = tag;
        badTag[0] ^= 1;
        EXPECT_THROW(gcm.Decrypt(nonce, cipher, badTag, back, aad), AuthenticationTagMismatchException);
        EXPECT_THROW(gcm.Decrypt(nonce, cipher, tag, back, Bytes{'x'}), AuthenticationTagMismatchException);
        Bytes otherNonce = nonce;
        otherNonce[11] ^= 1;
        EXPECT_THROW(gcm.Decrypt(otherNonce, cipher, tag, back, aad), AuthenticationTagMismatchException);
        if (size > 0) {
            Bytes badCipher = cipher;
            badCipher.back() ^= 0x80;
            EXPECT_THROW(gcm.Decrypt(nonce, badCipher, tag, back, aad), AuthenticationTagMismatchException);
            // A refused Decrypt must leave the buffer zeroed, so no unverified plaintext can be
            // read after the exception.
            EXPECT_EQ(back, Bytes(size, 0));
        }
    }
    Bytes tag(AesGcm::TagSize), out(1);
    EXPECT_THROW(gcm.Encrypt(Sequence(8), Bytes{1}, out, tag), ArgumentException);
    EXPECT_THROW(AesGcm(Sequence(20)), CryptographicException);
}

// One 2048-bit pair for the tests that do not need their own: making one is slow.
const RsaKeyPair& SharedPair() {
    // Made on the first call and kept until the process ends, so runs without RSA tests skip the
    // cost.
    static const RsaKeyPair pair = RsaKeyPair::Generate(2048);
    return pair;
}

TEST(CryptoTests, RsaPublicKeyIsSubjectPublicKeyInfoInDerAndPem) {
    const RsaKeyPair& pair = SharedPair();
    EXPECT_EQ(pair.KeySize(), 2048);
    EXPECT_EQ(pair.BlockSize(), 256u);
    const Bytes der = pair.ExportSubjectPublicKeyInfo();
    // 294 = 24 bytes of outer headers and algorithm identifier + 270 for the key: a 4-byte header,
    // 261 for the modulus with its leading zero, 5 for the exponent.
    EXPECT_EQ(der.size(), 294u);

    // The DER parses as a public key with the expected modulus and exponent.
    const unsigned char* cursor = der.data();
    // d2i_PUBKEY moves cursor past what it read, so comparing it with the end proves that no bytes
    // trail the key.
    EVP_PKEY* parsed = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size()));
    ASSERT_NE(parsed, nullptr);
    EXPECT_EQ(cursor, der.data() + der.size());
    EXPECT_EQ(EVP_PKEY_get_bits(parsed), 2048);
    BIGNUM* exponent = nullptr;
    ASSERT_EQ(EVP_PKEY_get_bn_param(parsed, OSSL_PKEY_PARAM_RSA_E, &exponent), 1);
    EXPECT_EQ(BN_get_word(exponent), 65537u);
    BN_free(exponent);
    EVP_PKEY_free(parsed);

    const std::string pem = pair.ExportSubjectPublicKeyInfoPem();
    const std::string begin = "-----BEGIN PUBLIC KEY-----\n", end = "-----END PUBLIC KEY-----\n";
    ASSERT_EQ(pem.rfind(begin, 0), 0u);
    // Must precede the substr calls, whose unsigned subtractions would wrap on a shorter text.
    ASSERT_GT(pem.size(), begin.size() + end.size());
    EXPECT_EQ(pem.substr(pem.size() - end.size()), end);
    EXPECT_EQ(FromBase64(pem.substr(begin.size(), pem.size() - begin.size() - end.size())), der);
}

TEST(CryptoTests, RsaPkcs1RoundTripsOneBlockAndFailsUniformly) {
    const RsaKeyPair& pair = SharedPair();
    // PKCS #1 v1.5 padding takes at least 11 bytes of the block: 256 - 11 = 245.
    EXPECT_EQ(pair.MaxPkcs1MessageSize(), 245u);
    for (size_t size : {0u, 1u, 100u, 245u}) {
        const Bytes message = Sequence(size, 9);
        const Bytes block = pair.Pkcs1Encrypt(message);
        EXPECT_EQ(block.size(), 256u);
        EXPECT_EQ(pair.Pkcs1Decrypt(block), message) << size;
    }
    EXPECT_THROW(pair.Pkcs1Encrypt(Sequence(246)), CryptographicException);

    const Bytes block = pair.Pkcs1Encrypt(Sequence(32));
    EXPECT_NE(block, pair.Pkcs1Encrypt(Sequence(32)));  // random padding
    Bytes damaged = block;
    damaged[5] ^= 0x40;
    const Bytes tooShort(block.begin(), block.end() - 1);
    // As a number this is 2^2048 - 1, too large for a 2048-bit modulus.
    const Bytes beyondModulus(256, 0xFF);
    std::vector<std::string> messages;
    for (const Bytes* bad : std::initializer_list<const Bytes*>{&damaged, &tooShort, &beyondModulus}) {
        try {
            const Bytes result = pair.Pkcs1Decrypt(*bad);
            // A damaged block may, rarely, still carry valid padding; it
            // never gives the original message back.
            EXPECT_NE(result, Sequence(32));
        } catch (const CryptographicException& error) {
            messages.push_back(error.Message());
        }
    }
    // The short and the oversized block must throw; the damaged one may decrypt to other bytes,
    // hence two and not three.
    ASSERT_GE(messages.size(), 2u);
    for (const auto& message : messages) EXPECT_EQ(message, "The data could not be decrypted.");
}

}  // namespace
}  // namespace Runtime::Crypto
