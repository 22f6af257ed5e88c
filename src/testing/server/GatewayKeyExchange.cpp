/*
 * Plays the server's half of a key exchange: Answer records the public key it is sent and returns
 * the current key document encrypted to it, while Seal encrypts payloads under the same key and
 * IV. Use replaces key, IV and document together; the status and the two flags alter later results
 * until the next Use or Reset.
 */
#include "testing/server/GatewayKeyExchange.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <stdexcept>

#include "runtime/crypto/Aes.h"
#include "runtime/crypto/Rsa.h"
#include "runtime/crypto/SecureRandom.h"
#include "runtime/text/Base64.h"

namespace Brask::Tezra::Testing::Server {

namespace {

// The padding costs 11 bytes, so a 2048-bit key takes at most 245. The document for a 32-byte key
// and 16-byte IV is 86 bytes and fits in one block.
std::vector<uint8_t> SealWith(const std::vector<uint8_t>& der, const std::string& message) {
    const unsigned char* cursor = der.data();
    EVP_PKEY* publicKey = d2i_PUBKEY(nullptr, &cursor, static_cast<long>(der.size()));
    if (!publicKey) throw std::runtime_error("the public key does not read");
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new(publicKey, nullptr);
    size_t size = 0;
    std::vector<uint8_t> block;
    bool ok = context && EVP_PKEY_encrypt_init(context) == 1 &&
              EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
              EVP_PKEY_encrypt(context, nullptr, &size, reinterpret_cast<const unsigned char*>(message.data()),
                               message.size()) == 1;
    if (ok) {
        // The first call, without a buffer, gave only an upper bound; this one sets the real
        // length, hence the second resize.
        block.resize(size);
        ok = EVP_PKEY_encrypt(context, block.data(), &size, reinterpret_cast<const unsigned char*>(message.data()),
                              message.size()) == 1;
        block.resize(size);
    }
    // Both are freed before the throw below, so a failure leaks neither; freeing a null context
    // does nothing.
    EVP_PKEY_CTX_free(context);
    EVP_PKEY_free(publicKey);
    if (!ok) throw std::runtime_error("cannot seal the key document");
    return block;
}

}  // namespace

void GatewayKeyExchange::Reset() {
    Use(Runtime::Crypto::SecureRandom::GetBytes(32), Runtime::Crypto::SecureRandom::GetBytes(16));
}

void GatewayKeyExchange::Use(std::vector<uint8_t> newKey, std::vector<uint8_t> newIv) {
    key = std::move(newKey);
    iv = std::move(newIv);
    document = R"({"Key":")" + Runtime::ToBase64(key) + R"(","Iv":")" + Runtime::ToBase64(iv) + R"("})";
    // Switches are cleared here, so a test sets them after Use or Reset, not before.
    status = 200;
    foreignKey = false;
    sealWithOtherKey = false;
}

std::vector<uint8_t> GatewayKeyExchange::Seal(const std::string& json) const {
    std::vector<uint8_t> sealingKey = key;
    // Flipping the same bits in each byte gives a key of equal length that is certain to differ.
    if (sealWithOtherKey)
        for (uint8_t& byte : sealingKey) byte ^= 0x5a;
    Runtime::Crypto::Aes aes(sealingKey, iv);
    std::vector<uint8_t> sealed;
    auto encryptor = aes.CreateEncryptor();
    encryptor->Update(std::vector<uint8_t>(json.begin(), json.end()), sealed);
    encryptor->Final(sealed);
    return sealed;
}

HttpAnswer GatewayKeyExchange::Answer(const HttpRequest& request) {
    const std::string& body = request.Body;
    // Size is tested first because front and back need a non-empty body, and a lone quote would
    // pass as both ends.
    if (body.size() < 2 || body.front() != '"' || body.back() != '"') return {400, "{}"};
    std::vector<uint8_t> publicKey;
    if (!Runtime::TryFromBase64(body.substr(1, body.size() - 2), publicKey)) return {400, "{}"};
    {
        // Recorded before the status check and the key swap, so PublicKeys also lists keys from
        // refused exchanges, as they were sent.
        std::lock_guard lock(m_mutex);
        m_publicKeys.push_back(publicKey);
    }
    if (status != 200) return {status, "{}"};
    if (foreignKey) publicKey = Runtime::Crypto::RsaKeyPair::Generate(2048).ExportSubjectPublicKeyInfo();
    const std::vector<uint8_t> block = SealWith(publicKey, document);
    return {200, "\"" + Runtime::ToBase64(block) + "\""};
}

std::vector<std::vector<uint8_t>> GatewayKeyExchange::PublicKeys() {
    std::lock_guard lock(m_mutex);
    return m_publicKeys;
}

}  // namespace Brask::Tezra::Testing::Server
